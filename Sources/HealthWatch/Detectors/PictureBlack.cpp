/*
 * Finds the brightest grid sample of a picture, on one common luma scale, and compares it with the
 * limit. The pixel format and plane count choose how a sample is read and how many bytes it takes.
 */
#include "HealthWatch/Detectors/PictureBlack.h"

#include "HealthWatch/Detectors/PictureGrid.h"
#include "Platform/Media/PixelFormat.h"

namespace HealthWatch {

namespace {

// Luma on the video-range scale of each kind of sample.
double luma(const std::uint8_t* sample, PictureBlack::Samples samples) {
  switch (samples) {
    case PictureBlack::Samples::videoRangeLuma:
      return sample[0];
    case PictureBlack::Samples::fullRangeLuma:
      // Byte 0 gives 16 and 255 gives 235; byte 18 gives about 31.5, still black, and 19 about
      // 32.3, not black.
      return sample[0] * 219.0 / 255.0 + 16;
    case PictureBlack::Samples::bgra:
      // The weights add up to 1, so a grey pixel gets the same luma as a full-range byte of its
      // value.
      return (0.0722 * sample[0] + 0.7152 * sample[1] + 0.2126 * sample[2]) * 219.0 / 255.0 + 16;
  }
  return 0;
}

}  // namespace

PictureBlack::Samples PictureBlack::samplesOf(std::uint32_t pixelFormat, bool biPlanar) {
  if (!biPlanar) return Samples::bgra;
  // A bi-planar format other than '420f' is taken as video range.
  return pixelFormat == Platform::fourCharacterCode("420f") ? Samples::fullRangeLuma
                                                            : Samples::videoRangeLuma;
}

bool PictureBlack::isBlack(const Platform::PixelBuffer& buffer) {
  const bool biPlanar = buffer.planeCount() > 1;
  const Platform::PixelPlane& plane = buffer.plane(0);
  return isBlack(PictureGrid::bytesOf(plane), plane.width, plane.rows,
                 static_cast<std::int64_t>(plane.bytesPerRow),
                 samplesOf(static_cast<std::uint32_t>(buffer.format()), biPlanar));
}

bool PictureBlack::isBlack(std::span<const std::uint8_t> bytes, std::int64_t width,
                           std::int64_t height, std::int64_t bytesPerRow, Samples samples) {
  // The walk would visit nothing here and leave the maximum at 0, which would pass for black.
  if (width < 1 || height < 1) return false;
  const std::int64_t bytesPerSample = samples == Samples::bgra ? 4 : 1;
  double brightestSeen = 0;
  PictureGrid::walk(bytes, width, height, bytesPerRow, bytesPerSample,
                    [&](const std::uint8_t* sample, std::size_t count) {
                      // `luma` reads up to three bytes whatever the count, so a cut sample must
                      // not reach it.
                      if (static_cast<std::int64_t>(count) < bytesPerSample) return;
                      brightestSeen = std::max(brightestSeen, luma(sample, samples));
                    });
  return brightestSeen <= brightest;
}

}  // namespace HealthWatch
