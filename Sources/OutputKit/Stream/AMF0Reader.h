#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "OutputKit/Stream/AMF0.h"

namespace OutputKit {

// The cursor `AMF0::decode` reads with: the bytes, the next unread one and the nesting depth.
class AMF0Reader {
 public:
  explicit AMF0Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return at_ == bytes_.size(); }

  // The next value; nothing when it cannot be read (the cursor is then of no further use).
  std::optional<AMF0> value();

 private:
  std::size_t left() const { return bytes_.size() - at_; }
  std::optional<std::uint64_t> take(std::size_t count);
  std::optional<std::string> text(std::size_t lengthBytes);
  std::optional<AMF0::Members> members();
  std::optional<AMF0> content(std::uint8_t marker);

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace OutputKit
