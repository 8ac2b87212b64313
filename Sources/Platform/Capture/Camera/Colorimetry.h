#pragma once

#include <cstdint>

#include "Platform/Media/ColourTags.h"

namespace Platform {

// What a capture device's colour fields say, as colour tags and a range. A field the device
// leaves at its default takes the default V4L2 gives it for that colour space; a colour space
// the device does not name leaves the tags empty, for the colour fix to decide by size.
struct Colorimetry {
  ColourTags tags;
  bool fullRange = false;

  static Colorimetry of(std::uint32_t fourCC, std::uint32_t colorspace, std::uint32_t ycbcrEncoding,
                        std::uint32_t quantization, std::uint32_t transferFunction);
};

}  // namespace Platform
