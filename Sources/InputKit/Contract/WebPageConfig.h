#pragma once

#include <functional>
#include <optional>
#include <string>

#include "InputKit/Contract/PageDevice.h"
#include "Platform/Files/Url.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// A web page drawn offscreen at a size of its own.
struct WebPageConfig {
  Platform::Url url;
  int width;  // the size the page is laid out and drawn at
  int height;
  std::optional<std::string> userAgent;  // none for the web view's own

  WebPageConfig(Platform::Url url, int width, int height, std::optional<std::string> userAgent);
  // The page as the device shows it: the device's size and user agent.
  WebPageConfig(Platform::Url url, PageDevice device);

  // `tablet` at exactly 820 x 1180, `phone` at exactly 390 x 844, `computer` at any other size;
  // the user agent plays no part.
  PageDevice device() const;

  bool operator==(const WebPageConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("url", &WebPageConfig::url), field("width", &WebPageConfig::width),
        field("height", &WebPageConfig::height), field("userAgent", &WebPageConfig::userAgent));
  }
};

}  // namespace InputKit
