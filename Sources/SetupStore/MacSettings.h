#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "SetupStore/Preferences.h"
#include "StreamBase/CanvasSize.h"

namespace SetupStore {

// This computer's own settings, over any preferences: the program picture's size, and which
// picture heights the machine's headroom check passed. Reading never fails: what is absent or
// does not decode reads as the default. A write that fails leaves the stored value as it was.
// It holds no lock: a change is a read and then a write, so use it from the main thread only.
class MacSettings {
 public:
  // Height in pixels -> whether the check at that height passed.
  using Headroom = std::map<std::int64_t, bool>;

  explicit MacSettings(Preferences& preferences) : preferences_(preferences) {}

  // "canvasSize": {"width": …, "height": …}; 1920 x 1080 by default.
  StreamBase::CanvasSize canvasSize() const;
  void setCanvasSize(const StreamBase::CanvasSize& size);

  // "headroomChecks": {"2160": false, "1440": true}; empty by default, and when any member's
  // name is not a decimal number or its value not true or false.
  Headroom headroom() const;
  void setHeadroom(const Headroom& headroom);
  // Reads the checks, changes them and writes all of them back, even when nothing changed.
  void changeHeadroom(const std::function<void(Headroom&)>& change);

 private:
  Preferences& preferences_;
};

}  // namespace SetupStore
