/*
 * Reads values by recursive descent over one cursor: `value` takes the marker, `content` picks the
 * reading for it, and containers come back to `value` for what they hold. A failure at any level
 * is passed up as an empty result. The cursor is not set back then, so the reading cannot be
 * resumed.
 */
#include "OutputKit/Stream/AMF0Reader.h"

#include <bit>

#include "Platform/Text/ValidText.h"

namespace OutputKit {

namespace {

// Restores the depth when a container's content has been read, however the reading ended.
class Deeper {
 public:
  explicit Deeper(int& depth) : depth_(depth) { ++depth_; }
  ~Deeper() { --depth_; }
  Deeper(const Deeper&) = delete;
  Deeper& operator=(const Deeper&) = delete;

 private:
  int& depth_;
};

}  // namespace

std::optional<std::uint64_t> AMF0Reader::take(std::size_t count) {
  // Checked before the cursor moves, so a short read takes nothing. Callers ask for 8 bytes at
  // most, which fills the 64-bit result.
  if (left() < count) return std::nullopt;
  const std::uint64_t value = bigEndian(bytes_.subspan(at_, count));
  at_ += count;
  return value;
}

std::optional<std::string> AMF0Reader::text(std::size_t lengthBytes) {
  const auto length = take(lengthBytes);
  if (!length || *length > left()) return std::nullopt;
  const auto piece = bytes_.subspan(at_, static_cast<std::size_t>(*length));
  std::string result =
      Platform::validText({reinterpret_cast<const char*>(piece.data()), piece.size()});
  // Moves by the length given in the bytes, not by the size of `result`, which differs once
  // invalid UTF-8 has been replaced.
  at_ += static_cast<std::size_t>(*length);
  return result;
}

std::optional<AMF0::Members> AMF0Reader::members() {
  AMF0::Members result;
  while (true) {
    if (left() <= 1) return std::nullopt;
    auto key = text(2);
    if (!key) return std::nullopt;
    // An empty key is only accepted as the start of the end mark, 0x00 0x00 0x09.
    if (key->empty()) {
      const auto end = take(1);
      if (!end || *end != 9) return std::nullopt;
      return result;
    }
    auto member = value();
    if (!member) return std::nullopt;
    // When a key comes twice, the later member wins.
    result.insert_or_assign(std::move(*key), std::move(*member));
  }
}

std::optional<AMF0> AMF0Reader::value() {
  // The outermost value enters at depth 0, and one inside 31 containers at 31, the last depth that
  // is read.
  if (depth_ >= AMF0::deepest || left() == 0) return std::nullopt;
  const std::uint8_t marker = bytes_[at_++];
  Deeper deeper(depth_);
  return content(marker);
}

std::optional<AMF0> AMF0Reader::content(std::uint8_t marker) {
  switch (marker) {
    case 0x00: {
      const auto bits = take(8);
      if (!bits) return std::nullopt;
      return AMF0::number(std::bit_cast<double>(*bits));
    }
    case 0x01: {
      const auto flag = take(1);
      if (!flag) return std::nullopt;
      return AMF0::boolean(*flag != 0);
    }
    case 0x02:
    // The two markers differ in the length field alone, two bytes or four; both become the same
    // kind of value.
    case 0x0C: {
      auto result = text(marker == 0x02 ? 2 : 4);
      if (!result) return std::nullopt;
      return AMF0::string(std::move(*result));
    }
    case 0x03: {
      auto result = members();
      if (!result) return std::nullopt;
      return AMF0::object(std::move(*result));
    }
    case 0x08: {
      // The announced count must be there but is not used: the end mark decides where the array
      // stops.
      auto result = take(4) ? members() : std::nullopt;
      if (!result) return std::nullopt;
      return AMF0::array(std::move(*result));
    }
    case 0x0A: {
      const auto count = take(4);
      // Every value takes at least its marker byte, so a count above the bytes left cannot
      // be met and is refused before any reading.
      if (!count || *count > left()) return std::nullopt;
      for (std::uint64_t n = 0; n < *count; ++n) {
        // The elements are dropped, yet must be read, since only that finds where the next value
        // starts.
        if (!value()) return std::nullopt;
      }
      return AMF0::null();
    }
    case 0x05:
    case 0x06:
      return AMF0::null();
    default:
      return std::nullopt;
  }
}

}  // namespace OutputKit
