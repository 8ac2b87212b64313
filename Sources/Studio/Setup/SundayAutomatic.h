#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "StreamEngine/Program/ProgramController.h"
#include "Studio/Base/Send.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/SundayActions.h"

namespace Studio {

// The weekly plan's three prompts around the planned service time, looked at once a second
// while the studio is open: the countdown scene put on air shortly before the start, the
// question to go live at the start, and the reminder to end the stream after it. It never goes
// live or ends a service itself. Each prompt comes at most once for each service start, at the
// first pass that finds its moment, whether its action was then refused or its question
// dismissed; a studio opened again gives the prompts whose windows are still open once more.
//
// Main queue only. `sunday`, `session`, `controller` and `main` outlive it; its timer holds it
// weakly.
class SundayAutomatic {
 public:
  using Clock = std::function<Platform::Date()>;

  SundayAutomatic(SundayActions& sunday, ServiceSession& session,
                  StreamEngine::ProgramController& controller, Send send, Platform::MainQueue& main,
                  Clock now = Platform::Date::now);
  SundayAutomatic(const SundayAutomatic&) = delete;
  SundayAutomatic& operator=(const SundayAutomatic&) = delete;

  // Passes once a second from now on, each at the clock's moment.
  void start();
  // No pass from now on, until started again.
  void stop() { timer_.reset(); }
  // One pass of the three prompts at that moment.
  void tick(Platform::Date now);

  // The live window should ask the operator to go live now; it clears this when it closes.
  bool isAskingToGoLive() const { return askingToGoLive_.get(); }
  void setAskingToGoLive(bool asking) { askingToGoLive_.set(asking); }
  [[nodiscard]] Platform::Observation observeAskingToGoLive(
      std::function<void(const bool&)> observer) {
    return askingToGoLive_.observe(std::move(observer));
  }
  // The reminder to end the stream, shown until the operator dismisses it (sets none).
  const std::optional<std::string>& reminder() const { return reminder_.get(); }
  void setReminder(std::optional<std::string> reminder) { reminder_.set(std::move(reminder)); }
  [[nodiscard]] Platform::Observation observeReminder(
      std::function<void(const std::optional<std::string>&)> observer) {
    return reminder_.observe(std::move(observer));
  }

  // When a prompt `minutes` before (or after) the next service comes, in words: "At 10:20 AM,
  // 10 minutes before", "At 10:30 AM", "At 12:00 PM, 90 minutes after the start"; none without
  // a service time.
  std::optional<std::string> when(std::int64_t minutes, bool before, Platform::Date now) const;

 private:
  enum class Prompt { countdown, ask, remind };
  using Self = std::shared_ptr<SundayAutomatic*>;
  using Weak = std::weak_ptr<SundayAutomatic*>;

  // Whether the prompt for that start is still to come; spends it when it is.
  bool firstTime(Prompt prompt, Platform::Date start);
  void putCountdownOnAir();

  Platform::Observable<bool> askingToGoLive_{false};
  Platform::Observable<std::optional<std::string>> reminder_{std::nullopt};
  SundayActions& sunday_;
  ServiceSession& session_;
  StreamEngine::ProgramController& controller_;
  const Send send_;
  Platform::MainQueue& main_;
  const Clock now_;
  // The prompts given, by the service start they belong to.
  std::set<std::pair<Prompt, double>> done_;
  std::optional<Platform::RepeatingTimer> timer_;
  const Self self_ = std::make_shared<SundayAutomatic*>(this);
};

}  // namespace Studio
