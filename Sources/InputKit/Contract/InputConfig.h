#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "InputKit/Contract/AppSoundConfig.h"
#include "InputKit/Contract/CameraConfig.h"
#include "InputKit/Contract/FileConfig.h"
#include "InputKit/Contract/NDIConfig.h"
#include "InputKit/Contract/PagesConfig.h"
#include "InputKit/Contract/ScreenConfig.h"
#include "InputKit/Contract/SoundDeviceConfig.h"
#include "InputKit/Contract/WebPageConfig.h"
#include "Platform/Files/Url.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// What a source is: which device, file, page or network source, and the few settings that
// shape how it is taken in. Two configurations are equal when they are the same case with
// equal payloads; the hash takes the case's position, then the payload's fields in order.
// Configurations are never saved as such.
struct InputConfig {
  // A still picture: the address of its file.
  struct Image {
    Platform::Url url;
    bool operator==(const Image&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("url", &Image::url));
    }
  };

  // In this order; the position is part of the hash.
  enum class Case { camera, soundDevice, image, file, pages, webPage, ndi, appSound, screen };
  using Cases = std::variant<CameraConfig, SoundDeviceConfig, Image, FileConfig, PagesConfig,
                             WebPageConfig, NDIConfig, AppSoundConfig, ScreenConfig>;

  Cases value;

  template <class Payload>
  requires std::constructible_from<Cases, Payload&&> InputConfig(Payload&& payload)
      : value(std::forward<Payload>(payload)) {}

  static InputConfig image(Platform::Url url) { return Image{std::move(url)}; }

  Case kind() const { return static_cast<Case>(value.index()); }

  // The payload of that case, or null.
  template <class Payload>
  const Payload* as() const {
    return std::get_if<Payload>(&value);
  }

  // The device or outside source behind the configuration: a camera's or sound device's own
  // id; "ndi:", "app:" or "screen:" before an NDI source's name, an app's identifier or a
  // display's identifier; none for pictures, video files, pages and web pages.
  std::optional<std::string> deviceID() const;
  // The name a newly added source is given.
  std::string name() const;
  bool isSoundDevice() const { return kind() == Case::soundDevice; }

  bool operator==(const InputConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &InputConfig::value));
  }
};

}  // namespace InputKit
