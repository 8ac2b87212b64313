/*
 * Lays a line out at ever smaller sizes until it fits, measuring a fresh layout each time.
 */
#include "InputKit/Adapters/Graphics/LineFitting.h"

#include <algorithm>
#include <cmath>

namespace InputKit {

std::unique_ptr<Platform::TextLine> LineFitting::line(const std::string& text,
                                                      const Platform::FontFace::Ref& face) const {
  double size = std::isfinite(start) && start > 0 ? std::min(start, largestSize) : 1;
  const double floor = smallest <= size ? std::max(smallest, 0.0) : size;
  for (;;) {
    auto made = std::make_unique<Platform::TextLine>(Platform::Font{face, 400, size}, text);
    if (made->width() <= widest) return made;
    if (size <= floor) {
      auto cut = made->truncatedAtEnd(widest, token);
      return cut ? std::move(cut) : std::move(made);
    }
    // A line at 160 goes down by 5 to 155, one at 40 by 2 to 38; stopping exactly at `floor` lets
    // the check above end the loop.
    size = std::max(size - 2 * std::max(size / 64, 1.0), floor);
  }
}

}  // namespace InputKit
