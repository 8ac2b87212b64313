/*
 * Holds a page's address, size and user agent, and recognises the device from the size alone.
 */
#include "InputKit/Contract/WebPageConfig.h"

#include <utility>

namespace InputKit {

WebPageConfig::WebPageConfig(Platform::Url url_, int width_, int height_,
                             std::optional<std::string> userAgent_)
    : url(std::move(url_)), width(width_), height(height_), userAgent(std::move(userAgent_)) {}

// `InputKit::userAgent` is qualified because the member of the same name would hide the function.
WebPageConfig::WebPageConfig(Platform::Url url_, PageDevice device_)
    : url(std::move(url_)),
      width(size(device_).width),
      height(size(device_).height),
      userAgent(InputKit::userAgent(device_)) {}

PageDevice WebPageConfig::device() const {
  // 390 x 844 fails the tablet test and matches the phone; turned to 844 x 390 it matches neither.
  for (const PageDevice candidate : {PageDevice::tablet, PageDevice::phone}) {
    if (size(candidate) == PageSize{width, height}) return candidate;
  }
  return PageDevice::computer;
}

}  // namespace InputKit
