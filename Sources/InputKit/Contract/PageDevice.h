#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace InputKit {

// The kind of device a web page is shown as. Saved as its raw value.
enum class PageDevice { computer, tablet, phone };

// The size a page is laid out and drawn at on a device.
struct PageSize {
  int width;
  int height;

  bool operator==(const PageSize&) const = default;
};

// "computer", "tablet" or "phone".
std::string_view rawValue(PageDevice device);
// The device named exactly by the text (lower case); otherwise absent.
std::optional<PageDevice> pageDeviceFromRawValue(std::string_view text);
// The raw value with its first letter capitalised: "Computer", "Tablet", "Phone".
std::string_view title(PageDevice device);
// 1280 x 720, 820 x 1180 and 390 x 844.
PageSize size(PageDevice device);
// The user-agent text a page is loaded with on the device; none for the web view's own.
std::optional<std::string> userAgent(PageDevice device);

}  // namespace InputKit

template <>
inline constexpr auto StreamBase::caseTexts<InputKit::PageDevice> =
    StreamBase::makeCaseTexts<InputKit::PageDevice>("PageDevice",
                                                    {{InputKit::PageDevice::computer, "computer"},
                                                     {InputKit::PageDevice::tablet, "tablet"},
                                                     {InputKit::PageDevice::phone, "phone"}});

namespace InputKit {

// In the order the controls of a web page offer them.
inline constexpr auto allPageDevices = StreamBase::caseTexts<PageDevice>.values();

}  // namespace InputKit
