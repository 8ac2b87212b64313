#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Platform/Time/Date.h"
#include "SceneCore/Scene/Model/Calendar.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Json.h"
#include "Studio/Base/SavedValue.h"
#include "Studio/Session/DateWriting.h"

namespace Studio {

// The church's weekly "This Sunday" plan: the stream's words, the weekly service time, whom to
// call, the operator's notes and looks-right marks per part, the steps opened this week, the
// stream thumbnail and the switches of the automatic prompts. A plain value; whoever holds it
// changes a copy and saves it.
struct SundayPlan {
  // The weekly service time on the wall clock of the computer's zone: no date, no seconds, no
  // zone. Nothing checks the ranges here; a start outside them never finds a service.
  struct Start {
    // 1 Sunday, 2 Monday, … 7 Saturday.
    std::int64_t weekday = 1;
    std::int64_t hour = 0;
    std::int64_t minute = 0;

    bool operator==(const Start&) const = default;
  };

  // Shown for the operator to copy into the streaming platforms; never sent anywhere.
  std::string title;
  std::string details;
  // Absent until the operator sets it.
  std::optional<Start> start;
  // Name and number of the person to call when something goes wrong.
  std::string whoToCall;
  // The operator's note per part, by the part's scene id.
  std::map<std::string, std::string> notes;
  // Parts marked as looking right: scene id to the scene's fingerprint when it was marked.
  std::map<std::string, std::int64_t> looksRight;
  // The This Sunday steps opened during `week`, numbered from 1.
  std::set<std::int64_t> visited;
  // The week key of the week `visited` and `looksRight` were collected in.
  std::string week;
  // Full path of the stream thumbnail's copy.
  std::optional<std::string> thumbnail;
  // The automatic prompts: the countdown on air `countdownMinutes` before the start, the
  // question to go live at the start, the reminder to end `remindAfterMinutes` after it.
  bool startsCountdown = false;
  std::int64_t countdownMinutes = 10;
  bool asksToGoLive = false;
  bool remindsToStop = false;
  std::int64_t remindAfterMinutes = 90;

  bool operator==(const SundayPlan&) const = default;

  // The store's "sunday" kind, version 1.
  static const SetupStore::SetupKind& kind();
  // The plan as saved in the church's store, and whether it may be written back.
  static SavedValue<SundayPlan> load(SetupStore::SetupStore& store);

  // The stored JSON object. Absent or null members read as the empty plan's values; a member
  // of the wrong type, or a start missing one of its numbers, makes the whole object unreadable.
  StreamBase::Json encode() const;
  static SundayPlan decode(const StreamBase::Decoder& decoder);

  // The first whole-minute moment at the start's wall-clock time strictly after two hours
  // before `after`, so a service stays the next one until two hours after it began. A time
  // the day skips gives the end of the gap; a time it has twice gives the first of the two
  // only, so a search from between the two finds the next week's. None without a start, for a start
  // outside the clock's ranges or a moment that is not finite.
  std::optional<Platform::Date> nextService(Platform::Date after,
                                            const SceneCore::Calendar& calendar) const;
  // The calendar day of the next service as "2029-01-07", or of the moment itself without
  // one: the key changes two hours after a service began, or at midnight without a start.
  std::string weekKey(Platform::Date at, const SceneCore::Calendar& calendar) const;
  // The next service in the person's words, "Sunday, January 7 at 10:30 AM", or "Set the
  // service time". The calendar chooses the service; `writing` says how and in which zone it
  // reads (the app passes the person's locale and the computer's zone for both).
  std::string when(Platform::Date after, const SceneCore::Calendar& calendar,
                   const DateWriting& writing) const;

  // A hash of the scene's layers and graphics only: renaming a scene or changing its sound
  // keeps it, any change to a layer, their order or a graphic changes it.
  static std::int64_t fingerprint(const SceneCore::Scene& scene);
  // Marked as looking right and unchanged since.
  bool isLooksRight(const SceneCore::Scene& scene) const;
};

}  // namespace Studio
