#include "InputKit/Contract/InputConfig.h"

#include <type_traits>

namespace InputKit {

namespace {

std::optional<std::string> prefixed(const char* prefix, const std::string& id) {
  return std::string(prefix) + id;
}

}  // namespace

std::optional<std::string> InputConfig::deviceID() const {
  return std::visit(
      [](const auto& payload) -> std::optional<std::string> {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, CameraConfig> ||
                      std::is_same_v<Payload, SoundDeviceConfig>) {
          return payload.deviceID;
        } else if constexpr (std::is_same_v<Payload, NDIConfig>) {
          return prefixed("ndi:", payload.source);
        } else if constexpr (std::is_same_v<Payload, AppSoundConfig>) {
          return prefixed("app:", payload.bundleID);
        } else if constexpr (std::is_same_v<Payload, ScreenConfig>) {
          return prefixed("screen:", payload.displayID);
        } else {
          return std::nullopt;
        }
      },
      value);
}

std::string InputConfig::name() const {
  return std::visit(
      [](const auto& payload) -> std::string {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, CameraConfig> ||
                      std::is_same_v<Payload, SoundDeviceConfig>) {
          return payload.deviceName;
        } else if constexpr (std::is_same_v<Payload, Image> ||
                             std::is_same_v<Payload, FileConfig>) {
          return payload.url.lastPathComponent();
        } else if constexpr (std::is_same_v<Payload, PagesConfig>) {
          return payload.name();
        } else if constexpr (std::is_same_v<Payload, WebPageConfig>) {
          return payload.url.host().value_or(payload.url.absoluteString);
        } else if constexpr (std::is_same_v<Payload, NDIConfig>) {
          return payload.source;
        } else if constexpr (std::is_same_v<Payload, AppSoundConfig>) {
          return payload.appName;
        } else {
          return payload.displayName;
        }
      },
      value);
}

}  // namespace InputKit

std::size_t std::hash<InputKit::InputConfig>::operator()(
    const InputKit::InputConfig& config) const noexcept {
  const std::size_t payloadHash = std::visit(
      [](const auto& payload) {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, InputKit::InputConfig::Image>) {
          return Platform::hashOf(payload.url);
        } else {
          return Platform::hashOf(payload);
        }
      },
      config.value);
  return Platform::hashFields(config.value.index(), payloadHash);
}
