#include "InputKit/Contract/WebPageConfig.h"

#include <utility>

#include "Platform/Base/ContainerHash.h"

namespace InputKit {

WebPageConfig::WebPageConfig(Platform::Url url_, int width_, int height_,
                             std::optional<std::string> userAgent_)
    : url(std::move(url_)), width(width_), height(height_), userAgent(std::move(userAgent_)) {}

WebPageConfig::WebPageConfig(Platform::Url url_, PageDevice device_)
    : url(std::move(url_)),
      width(size(device_).width),
      height(size(device_).height),
      userAgent(InputKit::userAgent(device_)) {}

PageDevice WebPageConfig::device() const {
  for (const PageDevice candidate : {PageDevice::tablet, PageDevice::phone}) {
    if (size(candidate) == PageSize{width, height}) return candidate;
  }
  return PageDevice::computer;
}

}  // namespace InputKit

std::size_t std::hash<InputKit::WebPageConfig>::operator()(
    const InputKit::WebPageConfig& config) const noexcept {
  return Platform::hashFields(config.url, config.width, config.height,
                              Platform::hashOptional(config.userAgent));
}
