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
inline constexpr auto caseTexts<Fit> = makeCaseTexts<Fit>("Fit", {{Fit::fit, "fit"},
                                                                  {Fit::fill, "fill"},
                                                                  {Fit::stretch, "stretch"},
                                                                  {Fit::actualSize, "actualSize"}});

}  // namespace StreamBase
