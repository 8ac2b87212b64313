/*
 * Strict parsers for the texts sysfs gives about a USB device. Each one accepts the whole text or
 * answers with nothing, never with the part it could read. They keep no state, so they can be
 * called in any order and from any thread.
 */
#include "Platform/Hardware/UsbDevice.h"

#include <charconv>

namespace Platform {

namespace {

// A whole decimal number of at most `digits` digits, no sign, no blanks.
std::optional<unsigned> decimal(std::string_view text, std::size_t digits) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12a" reads as 12 with the end before
  // the "a", and is refused here.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not a valid one.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t point = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  // The text ends in the middle of the sequence.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts with 3 and becomes 0xC0 | 0x29 = 0xE9.
    point = (point << 6) | (next & 0x3F);
  }
  // Indexed by length: the smallest code point that needs so many bytes. C0 AF decodes to 0x2F,
  // below 0x80, and is refused as overlong; surrogates and values above 0x10FFFF go the same way.
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::optional<int> usbHexID(std::string_view text) {
  // Four digits reach 0xFFFF at most, which fits an int. A "0x" prefix is refused, as parsing
  // stops at the "x".
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> usbSerial(std::string_view text) {
  if (text.empty() || text.size() > 255) return std::nullopt;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Testing only the first byte of each sequence is enough, since the bytes that follow are 0x80
    // or above.
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) return std::nullopt;
    at += length;
  }
  return std::string(text);
}

std::optional<std::uint32_t> usbLocation(std::string_view busnum, std::string_view devpath) {
  const std::optional<unsigned> bus = decimal(busnum, 3);
  if (!bus || *bus > 255 || devpath.empty()) return std::nullopt;
  // Bus 1 with path "2.4.1" gives 0x01000000 | 0x00200000 | 0x00040000 | 0x00001000 = 0x01241000.
  std::uint32_t location = *bus << 24;
  int shift = 20;
  for (std::size_t start = 0;;) {
    const std::size_t dot = devpath.find('.', start);
    const std::string_view part =
        devpath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const std::optional<unsigned> port = decimal(part, 3);
    // Six levels use the shifts 20 down to 0; a seventh finds -4 and is refused before it is used.
    // An empty part, as in "1..2", fails in `decimal`.
    if (!port || *port > 15 || shift < 0) return std::nullopt;
    location |= *port << shift;
    shift -= 4;
    if (dot == std::string_view::npos) return location;
    start = dot + 1;
  }
}

}  // namespace Platform
