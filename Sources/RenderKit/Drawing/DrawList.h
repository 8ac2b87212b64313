#pragma once

#include <optional>
#include <vector>

#include "RenderKit/Drawing/Quad.h"

namespace RenderKit {

// The hand-over from deciding what a picture shows to drawing it: the quads in drawing order
// (the first at the bottom), possibly a second picture dissolving over them, and two flags. It
// refers to nothing but the pictures it draws.
struct DrawList {
  // A second picture, drawn from its quads on the same kind of background as the list's own,
  // mixed over the first as first × (1 − a) + side × a with a = `amount` clamped to 0 … 1
  // (not a number counts as 0).
  struct Side {
    std::vector<Quad> quads;
    double amount;

    bool operator==(const Side&) const = default;
  };

  std::vector<Quad> quads;
  std::optional<Side> over{};
  // Where no quad covers the canvas the picture is opaque black; otherwise fully transparent.
  bool opaque;
  // The finished picture gets the backend's film grain (a dither of one luma step).
  bool grain;

  bool operator==(const DrawList&) const = default;
};

}  // namespace RenderKit
