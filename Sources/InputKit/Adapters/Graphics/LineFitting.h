#pragma once

#include <memory>
#include <string>

#include "Platform/Draw/FontFace.h"
#include "Platform/Draw/TextLine.h"

namespace InputKit {

// How a line of a graphic is made to fit its width: from the starting size it shrinks by
// 2 × max(size / 64, 1) a step, never below the smallest size, and when it is still too wide
// at the smallest size it is cut short at its end with "…".
struct LineFitting {
  double start;
  double smallest;
  double widest;

  static constexpr const char* token = "…";
  // Beyond this size no line can be seen whole on any picture, and the text layer cannot lay
  // it out: larger starting sizes begin here.
  static constexpr double largestSize = 20'000;

  // Always a line: a size that is not a number or not above 0 starts at 1, a smallest size
  // above the start (or not a number) is the start, so that the shrinking always ends. When
  // even the token is too wide, the line as it is at the smallest size.
  std::unique_ptr<Platform::TextLine> line(const std::string& text,
                                           const Platform::FontFace::Ref& face) const;
};

}  // namespace InputKit
