/*
 * Converts rows of a premultiplied BGRA picture on demand and keeps two of them. `start` sets the
 * picture, layout and pixel span and must come before `row`, which converts only when neither slot
 * holds the row. The picture must outlive these calls, since only its address is kept.
 */
#include "RenderKit/Drawing/PremultipliedRows.h"

#include "Platform/RealTime/KeptStorage.h"
#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

void PremultipliedRows::start(const Platform::PixelBuffer& source, Codes codes, std::int32_t first,
                              std::int32_t last) {
  source_ = &source;
  codes_ = codes;
  first_ = first;
  last_ = last;
  // Rows held from an earlier start would otherwise pass for this picture's.
  held_ = {-1, -1};
  const auto size = static_cast<std::size_t>((last + 1) * channels());
  for (auto& row : rows_) {
    Platform::growTo(row, size);
  }
}

const std::uint8_t* PremultipliedRows::row(std::int64_t index) {
  for (int slot = 0; slot < 2; ++slot) {
    if (held_[static_cast<std::size_t>(slot)] == index)
      return rows_[static_cast<std::size_t>(slot)].data();
  }
  // The slots take turns: after converting rows 4 and 5, asking for 6 overwrites 4, and pointers
  // to row 4 then show row 6.
  const auto slot = static_cast<std::size_t>(next_);
  next_ = 1 - next_;
  convert(index, rows_[slot]);
  held_[slot] = index;
  return rows_[slot].data();
}

void PremultipliedRows::convert(std::int64_t index, std::vector<std::uint8_t>& into) const {
  const Platform::PixelPlane& plane = source_->plane(0);
  const std::uint8_t* from = plane.data + static_cast<std::size_t>(index) * plane.bytesPerRow +
                             static_cast<std::size_t>(4 * first_);
  std::uint8_t* out = into.data() + static_cast<std::size_t>(channels() * first_);
  const RowKernels& kernels = rowKernels();
  if (codes_ == Codes::luma) {
    kernels.premultipliedLuma(from, last_ - first_ + 1, out);
  } else {
    kernels.premultipliedChroma(from, last_ - first_ + 1, out);
  }
}

}  // namespace RenderKit
