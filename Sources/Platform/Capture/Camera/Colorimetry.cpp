/*
 * Translates the colour fields of a V4L2 capture format into H.273 code points and a full-range
 * flag. Colorimetry::of first settles the colour space, then fills the other defaulted fields from
 * it with V4L2's own mapping macros, and last looks each one up in a switch helper. A value its
 * helper does not know sets no tag, so one field can stay untagged while the others are filled.
 */
#include "Platform/Capture/Camera/Colorimetry.h"

#include <linux/videodev2.h>

#include <optional>

namespace Platform {

namespace {

// H.273 code points.
constexpr std::uint8_t bt709 = 1;
constexpr std::uint8_t bt470bg = 5;
constexpr std::uint8_t smpte170m = 6;
constexpr std::uint8_t smpte240m = 7;
constexpr std::uint8_t bt2020 = 9;
constexpr std::uint8_t transferSRGB = 13;
constexpr std::uint8_t transferPQ = 16;
constexpr std::uint8_t transferLinear = 8;
constexpr std::uint8_t primariesDCI = 11;

// sRGB and JPEG share the BT.709 primaries, so three colour spaces give code 1 here; what tells
// them apart is carried by the transfer function, the matrix and the range.
std::optional<std::uint8_t> primariesOf(std::uint32_t colorspace) {
  switch (colorspace) {
    case V4L2_COLORSPACE_REC709:
    case V4L2_COLORSPACE_SRGB:
    case V4L2_COLORSPACE_JPEG:
      return bt709;
    case V4L2_COLORSPACE_SMPTE170M:
      return smpte170m;
    case V4L2_COLORSPACE_470_SYSTEM_BG:
      return bt470bg;
    case V4L2_COLORSPACE_SMPTE240M:
      return smpte240m;
    case V4L2_COLORSPACE_BT2020:
      return bt2020;
    case V4L2_COLORSPACE_DCI_P3:
      return primariesDCI;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> transferOf(std::uint32_t transfer) {
  switch (transfer) {
    case V4L2_XFER_FUNC_709:
      return bt709;
    case V4L2_XFER_FUNC_SRGB:
      return transferSRGB;
    case V4L2_XFER_FUNC_SMPTE240M:
      return smpte240m;
    case V4L2_XFER_FUNC_NONE:
      return transferLinear;
    case V4L2_XFER_FUNC_SMPTE2084:
      return transferPQ;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> matrixOf(std::uint32_t encoding) {
  switch (encoding) {
    case V4L2_YCBCR_ENC_601:
    case V4L2_YCBCR_ENC_XV601:
      return smpte170m;
    case V4L2_YCBCR_ENC_709:
    case V4L2_YCBCR_ENC_XV709:
      return bt709;
    case V4L2_YCBCR_ENC_BT2020:
      return bt2020;
    case V4L2_YCBCR_ENC_SMPTE240M:
      return smpte240m;
    default:
      return std::nullopt;
  }
}

}  // namespace

Colorimetry Colorimetry::of(std::uint32_t fourCC, std::uint32_t colorspace,
                            std::uint32_t ycbcrEncoding, std::uint32_t quantization,
                            std::uint32_t transferFunction) {
  const bool compressed = fourCC == V4L2_PIX_FMT_MJPEG || fourCC == V4L2_PIX_FMT_JPEG;
  // A JPEG picture is full-range BT.601 unless the device says otherwise.
  if (colorspace == V4L2_COLORSPACE_DEFAULT && compressed) colorspace = V4L2_COLORSPACE_JPEG;
  Colorimetry colorimetry;
  // With no colour space there is nothing to derive defaults from, so the tags stay empty and only
  // an explicit full range counts; a defaulted quantization reads as video range.
  if (colorspace == V4L2_COLORSPACE_DEFAULT) {
    colorimetry.fullRange = quantization == V4L2_QUANTIZATION_FULL_RANGE;
    return colorimetry;
  }
  if (ycbcrEncoding == V4L2_YCBCR_ENC_DEFAULT) {
    ycbcrEncoding = V4L2_MAP_YCBCR_ENC_DEFAULT(colorspace);
  }
  if (transferFunction == V4L2_XFER_FUNC_DEFAULT) {
    transferFunction = V4L2_MAP_XFER_FUNC_DEFAULT(colorspace);
  }
  if (quantization == V4L2_QUANTIZATION_DEFAULT) {
    // This comes after the encoding is resolved because the macro takes it as an argument; false
    // says the picture is not RGB. A Motion-JPEG picture with every field at its default ends as
    // primaries 1, transfer 13, matrix 6 and full range.
    quantization = V4L2_MAP_QUANTIZATION_DEFAULT(false, colorspace, ycbcrEncoding);
  }
  if (const auto code = primariesOf(colorspace)) {
    colorimetry.tags.primaries = static_cast<ColourPrimaries>(*code);
  }
  if (const auto code = transferOf(transferFunction)) {
    colorimetry.tags.transferFunction = static_cast<TransferFunction>(*code);
  }
  if (const auto code = matrixOf(ycbcrEncoding)) {
    colorimetry.tags.matrix = static_cast<YCbCrMatrix>(*code);
  }
  colorimetry.fullRange = quantization == V4L2_QUANTIZATION_FULL_RANGE;
  return colorimetry;
}

}  // namespace Platform
