#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "HealthWatch/Detectors/PictureGrid.h"
#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// Tells from a source's picture signatures, one a look, whether a picture that was moving has
// stopped: it counts as frozen once it has changed at least `movingLooks` times in a row up to
// its last change and then kept one signature for `seconds`. A picture that never moves (a
// slide, a still, a test card) is never frozen, and any change of signature ends the verdict.
// Times are seconds on the caller's clock. A plain value.
class FrozenPicture {
 public:
  static constexpr double seconds = 8;
  static constexpr int movingLooks = 5;
  static constexpr GridSize grid = pictureGrid;

  // The 64-bit FNV-1a hash before any byte.
  static constexpr std::uint64_t offsetBasis = 14695981039346656037ull;

  void look(std::uint64_t signature, double now);
  bool isFrozen(double now) const;

  // The signature of a picture: the 64-bit FNV-1a hash of its samples at the centres of the
  // `grid` cells, a byte each of the luma plane of a bi-planar buffer, or four (one pixel) of
  // any other. Any change at a sample changes it; a change elsewhere does not. Reads no more
  // than the samples, allocates nothing, and may run on any thread.
  static std::uint64_t signature(const Platform::PixelBuffer& buffer);
  // The same over a block of bytes, with `bytesPerSample` bytes a sample. Reads nothing past
  // the block nor at or past height × bytesPerRow, folding in the bytes of a sample that the
  // end cuts; `offsetBasis` for a width or height below 1.
  static std::uint64_t signature(std::span<const std::uint8_t> bytes, std::int64_t width,
                                 std::int64_t height, std::int64_t bytesPerRow,
                                 std::int64_t bytesPerSample);

  bool operator==(const FrozenPicture&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("last", &FrozenPicture::last_),
                                field("changedAt", &FrozenPicture::changedAt_),
                                field("moving", &FrozenPicture::moving_),
                                field("movingAtChange", &FrozenPicture::movingAtChange_));
  }

 private:
  std::optional<std::uint64_t> last_;  // the signature of the last look
  std::optional<double> changedAt_;    // when the signature last changed, or the first look
  int moving_ = 0;                     // looks in a row, up to now, that changed the signature
  int movingAtChange_ = 0;             // `moving_` at the last change
};

}  // namespace HealthWatch
