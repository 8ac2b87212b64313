#include "RenderKit/Drawing/PremultipliedRows.h"

#include <algorithm>
#include <cmath>

#include "Platform/RealTime/KeptStorage.h"
#include "RenderKit/Drawing/Bt709.h"

namespace RenderKit {

namespace {

// Weights of (alpha, red, green, blue) bytes in a code, with 16 fraction bits.
struct Weights {
  std::int32_t alpha;
  std::int32_t red;
  std::int32_t green;
  std::int32_t blue;
};

constexpr std::int32_t fixed(double weight) {
  return static_cast<std::int32_t>(weight * 65536 + (weight < 0 ? -0.5 : 0.5));
}

// A premultiplied colour of bytes (r, g, b) with alpha byte a has luma code
// 16 a / 255 + 219 (Kr r + Kg g + Kb b) / 255, and chroma codes 128 a / 255 plus 224 / 255 of
// its colour difference.
constexpr Weights lumaWeights{fixed(16.0 / 255), fixed(219 * Bt709::kr / 255),
                              fixed(219 * Bt709::kg / 255), fixed(219 * Bt709::kb / 255)};
constexpr double blueScale = 224 / (255 * Bt709::blueSpan);
constexpr double redScale = 224 / (255 * Bt709::redSpan);
constexpr Weights blueWeights{fixed(128.0 / 255), fixed(-blueScale* Bt709::kr),
                              fixed(-blueScale* Bt709::kg), fixed(blueScale*(1 - Bt709::kb))};
constexpr Weights redWeights{fixed(128.0 / 255), fixed(redScale*(1 - Bt709::kr)),
                             fixed(-redScale* Bt709::kg), fixed(-redScale* Bt709::kb)};

std::uint8_t weighed(const Weights& w, const std::uint8_t* bgra) {
  const std::int32_t sum =
      w.alpha * bgra[3] + w.red * bgra[2] + w.green * bgra[1] + w.blue * bgra[0] + 32768;
  return static_cast<std::uint8_t>(std::clamp(sum >> 16, 0, 255));
}

}  // namespace

void PremultipliedRows::start(const Platform::PixelBuffer& source, Codes codes, std::int32_t first,
                              std::int32_t last) {
  source_ = &source;
  codes_ = codes;
  first_ = first;
  last_ = last;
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
  const auto slot = static_cast<std::size_t>(next_);
  next_ = 1 - next_;
  convert(index, rows_[slot]);
  held_[slot] = index;
  return rows_[slot].data();
}

void PremultipliedRows::convert(std::int64_t index, std::vector<std::uint8_t>& into) const {
  const Platform::PixelPlane& plane = source_->plane(0);
  const std::uint8_t* from = plane.data + static_cast<std::size_t>(index) * plane.bytesPerRow;
  std::uint8_t* out = into.data();
  if (codes_ == Codes::luma) {
    for (std::int32_t x = first_; x <= last_; ++x) {
      out[2 * x] = weighed(lumaWeights, from + 4 * x);
      out[2 * x + 1] = from[4 * x + 3];
    }
    return;
  }
  for (std::int32_t x = first_; x <= last_; ++x) {
    out[3 * x] = weighed(blueWeights, from + 4 * x);
    out[3 * x + 1] = weighed(redWeights, from + 4 * x);
    out[3 * x + 2] = from[4 * x + 3];
  }
}

}  // namespace RenderKit
