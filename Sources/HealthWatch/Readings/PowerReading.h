#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// The computer's power source; the readings name it `Readings::Power`.
struct PowerReading {
  bool onBattery = false;

  bool operator==(const PowerReading&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("onBattery", &PowerReading::onBattery));
  }
};

}  // namespace HealthWatch
