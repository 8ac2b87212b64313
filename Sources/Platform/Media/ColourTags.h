#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// How the numbers of a picture map to colours, as code points of ITU-T H.273, the numbering that
// video files and capture devices carry. Every picture inside the engine is BT.709; the other
// names are those of standard-definition video, which untagged small pictures are taken to be,
// and those of wide-gamut and high-dynamic-range video (BT.2020 and BT.2100), which is tone
// mapped to BT.709. Any other value only passes through, to be recognised as "not BT.709".
enum class ColourPrimaries : std::uint8_t {
  bt709 = 1,
  smpteC = 6,  // SMPTE 170M, the primaries of 525-line video
  bt2020 = 9,
};
enum class TransferFunction : std::uint8_t {
  bt709 = 1,
  bt601 = 6,             // the BT.709 curve as SMPTE 170M numbers it
  bt2020TenBit = 14,     // the BT.709 curve as BT.2020 numbers it
  bt2020TwelveBit = 15,  // the same
  pq = 16,               // SMPTE ST 2084, perceptual quantisation
  hlg = 18,              // ARIB STD-B67, hybrid log-gamma
};
enum class YCbCrMatrix : std::uint8_t {
  bt709 = 1,
  bt601 = 6,   // BT.601 as SMPTE 170M numbers it
  bt2020 = 9,  // BT.2020 non-constant luminance
};

// The colour description attached to a pixel buffer; each part may be missing.
struct ColourTags {
  std::optional<ColourPrimaries> primaries;
  std::optional<TransferFunction> transferFunction;
  std::optional<YCbCrMatrix> matrix;

  // Primaries, transfer function and matrix all BT.709.
  static constexpr ColourTags bt709() {
    return {ColourPrimaries::bt709, TransferFunction::bt709, YCbCrMatrix::bt709};
  }

  bool operator==(const ColourTags&) const = default;
};

// What a high-dynamic-range stream says about its light, in candelas a square metre; each part
// may be missing (a stream that says 0 does not know it).
struct LightLevels {
  std::optional<double> maxContentLight;       // the brightest pixel of the whole stream
  std::optional<double> maxFrameAverageLight;  // the brightest picture, on average
  std::optional<double> masteringPeak;         // the mastering display's brightest white
  std::optional<double> masteringBlack;        // and its darkest black

  bool operator==(const LightLevels&) const = default;
};

}  // namespace Platform
