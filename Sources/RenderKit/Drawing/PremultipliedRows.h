#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Platform/Media/PixelBuffer.h"

namespace RenderKit {

// Rows of a premultiplied 'BGRA' picture turned into premultiplied video-range codes, as a
// '420v' destination needs them: (Y', alpha) for its luma, (Cb, Cr, alpha, 0) for its chroma, one
// sample set per source pixel. Only the span of pixels a quad reads is converted, and the last
// two rows converted are kept, since neighbouring destination rows read the same source rows.
class PremultipliedRows {
 public:
  enum class Codes { luma, chroma };

  // Starts on a picture, for its pixels [first, last].
  void start(const Platform::PixelBuffer& source, Codes codes, std::int32_t first,
             std::int32_t last);

  // The row's samples, pointing at source pixel 0 (only [first, last] are filled).
  const std::uint8_t* row(std::int64_t index);

  int channels() const { return codes_ == Codes::luma ? 2 : 4; }

 private:
  void convert(std::int64_t index, std::vector<std::uint8_t>& into) const;

  const Platform::PixelBuffer* source_ = nullptr;
  Codes codes_ = Codes::luma;
  std::int32_t first_ = 0;
  std::int32_t last_ = 0;
  std::array<std::vector<std::uint8_t>, 2> rows_;
  std::array<std::int64_t, 2> held_{-1, -1};
  int next_ = 0;
};

}  // namespace RenderKit
