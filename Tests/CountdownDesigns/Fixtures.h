#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "Platform/Draw/Image.h"

namespace CountdownFixtures {

// The six countdown faces the tests use, made from Debian's fonts at build time.
const CountdownDesigns::CountdownFonts& fonts();
std::string fontFolder();

// A design of ours that uses every kind of layer: the lower, unchanging layers first, then a
// ring that empties, a field text, a label and numbers in every format. Its fields are "title"
// and "subtitle".
const std::string& showcaseJson();
CountdownDesigns::CountdownDesign showcase();

// A design of the given layers (a JSON array) over a flat background colour.
CountdownDesigns::CountdownDesign design(const std::string& layers,
                                         const std::string& background = "#000000",
                                         const std::string& fields = "[]");

// The picture of a countdown of the given layers with this many seconds to go, transparent
// unless said otherwise, so that every pixel no layer drew stays empty.
struct Picture {
  std::string layers;
  std::int64_t remaining = 300;
  double total = 600;
  int width = 1920;
  bool transparent = true;
  Platform::Image::Ref backdrop = nullptr;
  std::string background = "#000000";
};
Platform::Image::Ref draw(const Picture& picture);

// The smallest box, in pixels, holding every pixel of at least this alpha within the region.
struct InkBox {
  int left = 0;
  int top = 0;
  int right = -1;   // inclusive
  int bottom = -1;  // inclusive
  bool empty() const { return right < left; }
  double centreX() const { return (left + right + 1) / 2.0; }
};
InkBox inkBox(const Platform::Image& image, int minimumAlpha = 128);
// How many pixels have any alpha at all.
long inkCount(const Platform::Image& image);

// Pixels compared by their colour, unpremultiplied, within a tolerance of a few steps.
bool looksLike(const Platform::Pixel& pixel, std::uint8_t red, std::uint8_t green,
               std::uint8_t blue, int tolerance = 6);

}  // namespace CountdownFixtures
