#pragma once

#include <functional>
#include <string>

namespace InputKit {

// An NDI source on the local network.
struct NDIConfig {
  std::string source;  // its full name as the network announces it, such as "HALL-PC (Cam 1)"

  bool operator==(const NDIConfig&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::NDIConfig> {
  std::size_t operator()(const InputKit::NDIConfig& config) const noexcept {
    return std::hash<std::string>{}(config.source);
  }
};
