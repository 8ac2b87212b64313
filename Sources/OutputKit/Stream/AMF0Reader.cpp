#include "OutputKit/Stream/AMF0Reader.h"

#include <bit>

namespace OutputKit {

namespace {

// The bytes as UTF-8, each maximal ill-formed part replaced by U+FFFD.
std::string validText(std::span<const std::uint8_t> bytes) {
  static constexpr char replacement[] = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0) {
      text += replacement;
      ++i;
      continue;
    }
    std::size_t good = 1;
    while (good < length && i + good < bytes.size()) {
      const std::uint8_t next = bytes[i + good];
      const std::uint8_t from = good == 1 ? low : 0x80;
      const std::uint8_t to = good == 1 ? high : 0xBF;
      if (next < from || next > to) break;
      ++good;
    }
    if (good == length) {
      text.append(reinterpret_cast<const char*>(bytes.data() + i), length);
    } else {
      text += replacement;
    }
    i += good;
  }
  return text;
}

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
  if (left() < count) return std::nullopt;
  const std::uint64_t value = bigEndian(bytes_.subspan(at_, count));
  at_ += count;
  return value;
}

std::optional<std::string> AMF0Reader::text(std::size_t lengthBytes) {
  const auto length = take(lengthBytes);
  if (!length || *length > left()) return std::nullopt;
  std::string result = validText(bytes_.subspan(at_, static_cast<std::size_t>(*length)));
  at_ += static_cast<std::size_t>(*length);
  return result;
}

std::optional<AMF0::Members> AMF0Reader::members() {
  AMF0::Members result;
  while (true) {
    if (left() <= 1) return std::nullopt;
    auto key = text(2);
    if (!key) return std::nullopt;
    if (key->empty()) {
      const auto end = take(1);
      if (!end || *end != 9) return std::nullopt;
      return result;
    }
    auto member = value();
    if (!member) return std::nullopt;
    result.insert_or_assign(std::move(*key), std::move(*member));
  }
}

std::optional<AMF0> AMF0Reader::value() {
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
