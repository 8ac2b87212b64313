#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "InputKit/Contract/DeviceIdentity.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Which device present now is the one saved with a source.
struct DeviceMatch {
  // This device is the saved one; use it.
  struct Same {
    std::string id;
    bool operator==(const Same&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("id", &Same::id));
    }
  };
  // These devices, one or more in the order of the device list, may be the saved one; the
  // operator chooses.
  struct Ask {
    std::vector<std::string> ids;
    bool operator==(const Ask&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("ids", &Ask::ids));
    }
  };
  // No device present now can be the saved one.
  struct Missing {
    bool operator==(const Missing&) const = default;
    static constexpr auto description() { return StreamBase::describe(); }
  };

  // In this order; the position is part of the hash.
  using Cases = std::variant<Same, Ask, Missing>;

  // A device present now, with its USB identity when it has one.
  struct Present {
    std::string id;
    std::optional<DeviceIdentity> identity;
  };

  Cases value;

  static DeviceMatch same(std::string id) { return {Same{std::move(id)}}; }
  static DeviceMatch ask(std::vector<std::string> ids) { return {Ask{std::move(ids)}}; }
  static DeviceMatch missing() { return {Missing{}}; }

  // Finds the device saved under `savedID` with `saved` among the devices present now: by its
  // serial among devices of the same model, else by its id or USB location when one device of
  // that model is left, else by asking.
  static DeviceMatch find(const std::string& savedID, const DeviceIdentity& saved,
                          const std::vector<Present>& among);

  bool operator==(const DeviceMatch&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &DeviceMatch::value));
  }
};

}  // namespace InputKit
