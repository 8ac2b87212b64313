#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// How the numbers of a picture map to colours, as code points of ITU-T H.273, the numbering that
// video files and capture devices carry. Only BT.709 has a name here: every picture inside the
// engine is BT.709, and other values only pass through to be recognised as "not BT.709".
enum class ColourPrimaries : std::uint8_t { bt709 = 1 };
enum class TransferFunction : std::uint8_t { bt709 = 1 };
enum class YCbCrMatrix : std::uint8_t { bt709 = 1 };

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
