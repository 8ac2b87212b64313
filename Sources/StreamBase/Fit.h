#pragma once

#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// How a source fills the box it is given.
enum class Fit {
  fit,         // the whole source is seen, scaled uniformly to the box's nearer sides
  fill,        // the box is covered, scaled uniformly to its farther sides
  stretch,     // each axis scaled to the box
  actualSize,  // one source pixel per canvas pixel
};

// The case name: "fit", "fill", "stretch", "actualSize".
std::string_view rawValue(Fit fit);
// The fit named exactly by the text; otherwise absent.
std::optional<Fit> fitFromRawValue(std::string_view text);

template <>
struct Codec<Fit> {
  static Json encode(Fit fit);
  static Fit decode(const Decoder& decoder);
};

}  // namespace StreamBase
