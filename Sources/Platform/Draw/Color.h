#pragma once

namespace Platform {

// A colour in the sRGB colour space with straight (not premultiplied) alpha. Components are
// nominally 0 to 1; they are not clamped here, the drawing clamps them.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace Platform
