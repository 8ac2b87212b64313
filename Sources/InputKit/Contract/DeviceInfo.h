#pragma once

#include <functional>
#include <string>

#include "InputKit/Contract/DeviceKind.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// One device as the device catalogue lists it.
struct DeviceInfo {
  std::string id;    // a capture device's unique id, a sound device's id or a display's id
  std::string name;  // the name it gives itself
  DeviceKind kind;   // which list it came from
  bool isUSB;        // connected over USB
  int channels;      // input channels of a sound device; 0 for cameras and screens

  bool operator==(const DeviceInfo&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &DeviceInfo::id), field("name", &DeviceInfo::name),
                                field("kind", &DeviceInfo::kind),
                                field("isUSB", &DeviceInfo::isUSB),
                                field("channels", &DeviceInfo::channels));
  }
};

}  // namespace InputKit
