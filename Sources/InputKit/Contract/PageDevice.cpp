/*
 * Gives what a web page needs to be shown as a chosen device: its saved text, title, layout size
 * and user agent. The raw values go through the caseTexts table, the rest through switches over
 * the enum.
 */
#include "InputKit/Contract/PageDevice.h"

namespace InputKit {

namespace {

constexpr std::string_view tabletAgent =
    "Mozilla/5.0 (iPad; CPU OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/18.0 Mobile/15E148 Safari/604.1";
constexpr std::string_view phoneAgent =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
    "Gecko) Version/18.0 Mobile/15E148 Safari/604.1";

}  // namespace

std::string_view rawValue(PageDevice device) {
  return StreamBase::caseTexts<PageDevice>.text(device);
}

std::optional<PageDevice> pageDeviceFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<PageDevice>.value(text);
}

// Written out apart from the raw values, so rewording a title leaves saved text readable.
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
  // Reached only by a value outside the enum, which gets the computer's size.
  return {1280, 720};
}

// Returns a string of its own, so the caller need not care how long the constants live.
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
