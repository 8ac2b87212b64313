/*
 * Judges a picture by its run of changes and the time since the last one. A picture is first
 * reduced to a signature, which goes to `look`; `isFrozen` then only reads the state kept there.
 */
#include "HealthWatch/Detectors/FrozenPicture.h"

namespace HealthWatch {

namespace {

constexpr std::uint64_t fnvPrime = 1099511628211ull;

}  // namespace

void FrozenPicture::look(std::uint64_t signature, double now) {
  if (!last_) {
    last_ = signature;
    changedAt_ = now;
    movingAtChange_ = moving_;
  } else if (signature != *last_) {
    // After a repeated look this counts from 1 again, so one late change is not enough for a new
    // frozen verdict.
    ++moving_;
    last_ = signature;
    changedAt_ = now;
    movingAtChange_ = moving_;
  } else {
    // `movingAtChange_` stays as it is: it must outlive the standstill that `isFrozen` measures.
    moving_ = 0;
  }
}

bool FrozenPicture::isFrozen(double now) const {
  // A first look at 0 and changes at 1, 2, 3, 4 and 5 make a run of 5; if the signature then
  // stays, the picture is frozen from 13 on.
  return movingAtChange_ >= movingLooks && changedAt_ && now - *changedAt_ >= seconds;
}

std::uint64_t FrozenPicture::signature(const Platform::PixelBuffer& buffer) {
  // A bi-planar picture is judged by its luma plane; the only other layout has one plane.
  const Platform::PixelPlane& plane = buffer.plane(0);
  const auto bytesPerRow = static_cast<std::int64_t>(plane.bytesPerRow);
  return signature(PictureGrid::bytesOf(plane), plane.width, plane.rows, bytesPerRow,
                   buffer.planeCount() > 1 ? 1 : 4);
}

std::uint64_t FrozenPicture::signature(std::span<const std::uint8_t> bytes, std::int64_t width,
                                       std::int64_t height, std::int64_t bytesPerRow,
                                       std::int64_t bytesPerSample) {
  std::uint64_t hash = offsetBasis;
  PictureGrid::walk(bytes, width, height, bytesPerRow, bytesPerSample,
                    [&hash](const std::uint8_t* sample, std::size_t count) {
                      for (std::size_t k = 0; k < count; ++k) hash = (hash ^ sample[k]) * fnvPrime;
                    });
  return hash;
}

}  // namespace HealthWatch
