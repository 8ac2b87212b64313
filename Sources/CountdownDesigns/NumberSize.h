#pragma once

#include <cstddef>
#include <variant>

#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// The size of a number layer: one size, or three chosen by the length of the number's text.
// Written as a number or as {"short", "mid", "long"}, all three required.
struct NumberSize {
  struct ByLength {
    double shortSize = 0;
    double midSize = 0;
    double longSize = 0;
    friend bool operator==(const ByLength&, const ByLength&) = default;
  };

  std::variant<double, ByLength> value;

  static NumberSize fixed(double size) { return {size}; }
  static NumberSize byLength(double shortSize, double midSize, double longSize) {
    return {ByLength{shortSize, midSize, longSize}};
  }

  // The size for a text of this many characters: short up to 2, mid for 3 and 4, long from 5.
  double forLength(std::size_t characters) const;

  static NumberSize decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const NumberSize&, const NumberSize&) = default;
};

}  // namespace CountdownDesigns
