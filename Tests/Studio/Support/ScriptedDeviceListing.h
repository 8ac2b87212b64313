#pragma once

#include <map>
#include <vector>

#include "Studio/Inputs/DeviceListing.h"

namespace StudioFixtures {

// Devices a test sets out by kind; a kind it left out has none.
class ScriptedDeviceListing final : public Studio::DeviceListing {
 public:
  std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const override {
    const auto found = present.find(kind);
    return found == present.end() ? std::vector<InputKit::DeviceInfo>{} : found->second;
  }

  std::map<InputKit::DeviceKind, std::vector<InputKit::DeviceInfo>> present;
};

}  // namespace StudioFixtures
