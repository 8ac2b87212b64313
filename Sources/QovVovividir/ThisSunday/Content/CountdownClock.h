#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "SceneCore/Scene/Model/Calendar.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Setup/SundayPlan.h"

namespace QovVovividir {

// A time of day as a clock shows it.
struct ClockTime {
  int hour = 0;
  int minute = 0;
  bool operator==(const ClockTime&) const = default;
};

// What the countdown's time picker shows: the clock time the countdown ends at, else the
// service's start, else 10:00, as that time stands today on the person's calendar (a time the
// day skips shows as the end of the gap). A time no day has shows the clock now.
ClockTime countdownTime(const std::optional<SceneCore::CountdownEnd>& countdown,
                        const std::optional<Studio::SundayPlan::Start>& start,
                        const SceneCore::Calendar& calendar, Platform::Date now);

// How the countdown's design is named: "Plain" for none, the church's name for it among the
// shelf's choices, else "your church's design" (also without the church's shelf at all).
std::string countdownDesignName(const std::optional<std::string>& design,
                                const std::vector<Studio::CountdownShelf::Choice>* choices);

}  // namespace QovVovividir
