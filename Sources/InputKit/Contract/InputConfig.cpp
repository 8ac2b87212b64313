/*
 * Answers two questions about a configuration by visiting the variant it holds: which outside
 * source it stands for, and what a new source is called. Neither visit has a catch-all, so a
 * payload type that no lambda accepts stops the build until both say what it gives.
 */
#include "InputKit/Contract/InputConfig.h"

#include "StreamBase/Values/Overloaded.h"

namespace InputKit {

namespace {

std::optional<std::string> prefixed(const char* prefix, const std::string& id) {
  return std::string(prefix) + id;
}

}  // namespace

std::optional<std::string> InputConfig::deviceID() const {
  using StreamBase::OneOf;
  // std::visit needs one return type from every lambda, so those returning a plain string or
  // nullopt spell out the optional. The prefixes keep an application and a display with the same
  // text apart.
  return std::visit(
      StreamBase::Overloaded{
          [](const OneOf<CameraConfig, SoundDeviceConfig> auto& device)
              -> std::optional<std::string> { return device.deviceID; },
          [](const NDIConfig& ndi) { return prefixed("ndi:", ndi.source); },
          [](const AppSoundConfig& app) { return prefixed("app:", app.bundleID); },
          [](const ScreenConfig& screen) { return prefixed("screen:", screen.displayID); },
          [](const OneOf<Image, FileConfig, PagesConfig, WebPageConfig> auto&)
              -> std::optional<std::string> { return std::nullopt; },
      },
      value);
}

std::string InputConfig::name() const {
  using StreamBase::OneOf;
  return std::visit(
      StreamBase::Overloaded{
          [](const OneOf<CameraConfig, SoundDeviceConfig> auto& device) {
            return device.deviceName;
          },
          [](const OneOf<Image, FileConfig> auto& file) { return file.url.lastPathComponent(); },
          [](const PagesConfig& pages) { return pages.name(); },
          [](const WebPageConfig& page) {
            // An address without a host, such as a local file's, is named by its whole text.
            return page.url.host().value_or(page.url.absoluteString);
          },
          [](const NDIConfig& ndi) { return ndi.source; },
          [](const AppSoundConfig& app) { return app.appName; },
          [](const ScreenConfig& screen) { return screen.displayName; },
      },
      value);
}

}  // namespace InputKit
