#include "InputKit/Contract/PageDevice.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace InputKit {

namespace {

constexpr StreamBase::CaseTexts<PageDevice, 3> texts{"PageDevice",
                                                     {{{PageDevice::computer, "computer"},
                                                       {PageDevice::tablet, "tablet"},
                                                       {PageDevice::phone, "phone"}}}};

constexpr std::string_view tabletAgent =
    "Mozilla/5.0 (iPad; CPU OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/18.0 Mobile/15E148 Safari/604.1";
constexpr std::string_view phoneAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
    "Gecko) Version/18.0 Mobile/15E148 Safari/604.1";

}  // namespace

std::string_view rawValue(PageDevice device) { return texts.text(device); }

std::optional<PageDevice> pageDeviceFromRawValue(std::string_view text) {
  return texts.value(text);
}

std::string_view title(PageDevice device) {
  switch (device) {
    case PageDevice::computer:
      return "Computer";
    case PageDevice::tablet:
      return "Tablet";
    case PageDevice::phone:
      return "Phone";
  }
  return {};
}

PageSize size(PageDevice device) {
  switch (device) {
    case PageDevice::computer:
      return {1280, 720};
    case PageDevice::tablet:
      return {820, 1180};
    case PageDevice::phone:
      return {390, 844};
  }
  return {1280, 720};
}

std::optional<std::string> userAgent(PageDevice device) {
  switch (device) {
    case PageDevice::computer:
      return std::nullopt;
    case PageDevice::tablet:
      return std::string(tabletAgent);
    case PageDevice::phone:
      return std::string(phoneAgent);
  }
  return std::nullopt;
}

}  // namespace InputKit

StreamBase::Json StreamBase::Codec<InputKit::PageDevice>::encode(InputKit::PageDevice device) {
  return InputKit::texts.encode(device);
}

InputKit::PageDevice StreamBase::Codec<InputKit::PageDevice>::decode(const Decoder& decoder) {
  return InputKit::texts.decode(decoder);
}
