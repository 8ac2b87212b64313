#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// How the numbers of a picture map to colours, as code points of ITU-T H.273, the numbering that
// video files and capture devices carry. Every picture inside the engine is BT.709; the other
// names are those of standard-definition video, which untagged small pictures are taken to be.
// Any other value only passes through, to be recognised as "not BT.709".
enum class ColourPrimaries : std::uint8_t {
  bt709 = 1,
  smpteC = 6,  // SMPTE 170M, the primaries of 525-line video
};
enum class TransferFunction : std::uint8_t { bt709 = 1 };
enum class YCbCrMatrix : std::uint8_t {
  bt709 = 1,
  bt601 = 6,  // BT.601 as SMPTE 170M numbers it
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

}  // namespace Platform
