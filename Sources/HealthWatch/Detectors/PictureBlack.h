#pragma once

#include <cstdint>
#include <span>

#include "Platform/Media/PixelBuffer.h"

namespace HealthWatch {

// Whether a picture is black: no sample at the centres of the `pictureGrid` cells is brighter
// than `brightest` luma on the 8-bit video-range scale (black 16, white 235). Dark noise up to
// that is allowed; one brighter sample anywhere on the grid makes the picture not black.
// Reads no more than the samples, allocates nothing, and may run on any thread.
struct PictureBlack {
  static constexpr double brightest = 32;

  // How a picture's samples give luma on the video-range scale.
  enum class Samples {
    videoRangeLuma,  // one byte of a video-range luma plane ('420v'), taken as it is
    fullRangeLuma,   // one byte of a full-range luma plane ('420f'): byte × 219 / 255 + 16
    bgra,            // four bytes of a pixel, blue first: the BT.709 weights, into video range
  };

  // The samples of a picture of that four-character pixel format: its luma plane when it is
  // bi-planar, else the whole picture as pixels.
  static Samples samplesOf(std::uint32_t pixelFormat, bool biPlanar);

  static bool isBlack(const Platform::PixelBuffer& buffer);
  // The same over a block of bytes. A sample that does not lie wholly within the block and its
  // first height × bytesPerRow bytes is passed over; a width or height below 1 is not black.
  static bool isBlack(std::span<const std::uint8_t> bytes, std::int64_t width, std::int64_t height,
                      std::int64_t bytesPerRow, Samples samples);
};

}  // namespace HealthWatch
