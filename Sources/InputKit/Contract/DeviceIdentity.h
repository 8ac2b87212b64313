#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// The USB identity of a device, which outlives the id the system gives it: a device plugged
// into another port gets a new id but keeps its serial, model and name. Made with designated
// initialisers; every field but `name` may be left out.
//
// In JSON an object {"serial", "vendor", "product", "name", "location"}: "name" is required,
// the other members are left out when absent and read as absent when missing.
struct DeviceIdentity {
  std::optional<std::string> serial = std::nullopt;    // the USB serial number
  std::optional<std::int64_t> vendor = std::nullopt;   // the USB vendor id
  std::optional<std::int64_t> product = std::nullopt;  // the USB product id
  std::string name;                                    // the USB product name
  std::optional<std::uint32_t> location =
      std::nullopt;  // the USB location id: which port the device is on

  bool operator==(const DeviceIdentity&) const = default;
  static constexpr auto description() {
    using E = DeviceIdentity;
    using StreamBase::field;
    return StreamBase::describe(field("serial", &E::serial), field("vendor", &E::vendor),
                                field("product", &E::product), field("name", &E::name),
                                field("location", &E::location));
  }
};

}  // namespace InputKit
