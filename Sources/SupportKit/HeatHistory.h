#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Power/PowerNotification.h"
#include "Platform/Power/ThermalSource.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/DateSeconds.h"

namespace SupportKit {

// A short record of how the computer's thermal state and low-power mode stood when the history
// was made and at every change announced since, oldest first, at most `limit` long.
class HeatHistory {
 public:
  struct Change {
    Platform::Date time;
    // "nominal", "fair", "serious", "critical", or "unknown" for any other state.
    std::string heat;
    bool lowPower = false;

    bool operator==(const Change&) const = default;

    // {"time": seconds since 1 January 2001, "heat": text, "lowPower": true or false}.
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("time", &Change::time, SecondsSinceReferenceDate{}),
                                  field("heat", &Change::heat),
                                  field("lowPower", &Change::lowPower));
    }
  };

  using OnChange = std::function<void(const Change&)>;
  using Clock = Platform::Date (*)();

  // Records the present state at once (calling `onChange` before returning), then one record
  // at each notification of the source, made on the thread that posts it. `onChange` runs
  // after the record is kept, outside the lock, and must be safe to call from any thread.
  // `limit` must not be negative (the program stops at the first record otherwise).
  HeatHistory(std::int64_t limit, OnChange onChange = {},
              Platform::ThermalSource& source = defaultSource(),
              Clock clock = &Platform::Date::now);
  ~HeatHistory();
  HeatHistory(const HeatHistory&) = delete;
  HeatHistory& operator=(const HeatHistory&) = delete;

  std::vector<Change> changes() const;

  static std::string name(Platform::ThermalState state);
  static Platform::ThermalSource& defaultSource();

 private:
  void recordNow();
  void record(Platform::ThermalState heat, bool lowPower, Platform::Date at);

  const std::int64_t limit_;
  const OnChange onChange_;
  Platform::ThermalSource& source_;
  const Clock clock_;
  mutable std::mutex keptLock_;
  std::vector<Change> kept_;
  std::mutex observersLock_;
  std::vector<Platform::PowerObservation> observers_;
};

}  // namespace SupportKit
