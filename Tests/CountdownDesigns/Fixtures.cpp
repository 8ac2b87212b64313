/*
 * Supplies the countdown tests with fonts, designs, finished pictures and ways to examine their
 * pixels. Designs are written as JSON and go through decodeJson, so a test's layers take the same
 * decoding path as the showcase. draw() joins the parts: it builds a design, runs a countdown with
 * the shared fonts and returns the picture of one moment. inkBox(), inkCount() and looksLike()
 * then read that picture by its alpha and colour. The fonts and the showcase text are function
 * statics, made on first use and kept for the whole run.
 */
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "CountdownDesigns/DesignCountdown.h"
#include "StreamBase/Coding/Codec.h"

namespace CountdownFixtures {

// The folder is a macro that must be defined as a string when this file is compiled.
std::string fontFolder() { return TESSARY_COUNTDOWN_TEST_FONTS; }

const CountdownDesigns::CountdownFonts& fonts() {
  // Loaded once, on the first call; initialising a function static is safe even when several
  // threads get here together. Later calls return the same object, so references to it stay valid
  // while tests run.
  static const auto loaded = CountdownDesigns::CountdownFonts::load(fontFolder());
  if (!loaded) {
    ADD_FAILURE() << "the test fonts do not load from " << fontFolder() << ": "
                  << loaded.error().sentence;
    // The function must return a reference to loaded fonts and has none to give, so the whole test
    // run ends here, after the reason has been reported.
    std::abort();
  }
  return *loaded;
}

const std::string& showcaseJson() {
  // Tests read pixels at places set here, so moving a layer can break them: the star centred at
  // 120,120, the ring's edge at 960 ± 300 on row 520, and the subtitle's two colours around its
  // baseline at 390. The layer order matters too, since everything before the first changing layer
  // goes into the kept picture.
  static const std::string json = R"json({
  "id": "showcase", "name": "Showcase", "category": "full",
  "maxSeconds": 7200,
  "fields": [
    {"id": "title", "label": "Title", "default": "Sunday Service"},
    {"id": "subtitle", "label": "Subtitle", "default": "starts in"}
  ],
  "background": {"type": "linear", "from": [0, 0], "to": [0, 1080],
                 "stops": [[0, "#13244a"], [1, "#05070d"]]},
  "layers": [
    {"kind": "backdrop", "scrim": "#00000066"},
    {"kind": "grid", "x": 0, "y": 0, "w": 1920, "h": 1080, "step": 120, "width": 2,
     "stroke": "#ffffff14"},
    {"kind": "rays", "x": 960, "y": 520, "count": 12, "from": 0, "step": 0.1666667,
     "spread": 0.05, "length": 1300,
     "fill": {"type": "radial", "at": [960, 520], "radii": [0, 1100],
              "stops": [[0, "#ffffff30"], [1, "#ffffff00"]]}},
    {"kind": "circles", "items": [[180, 300, 70], [1740, 260, 90], [1650, 900, 50]],
     "fill": {"type": "radial", "at": [960, 540], "radii": [200, 1100],
              "stops": [[0, "#6a8dff40"], [1, "#ff6ad540"]]}},
    {"kind": "stars", "items": [[120, 120, 40], [1800, 110, 30], [300, 980, 24]],
     "fill": "#ffe9a8"},
    {"kind": "rect", "x": 460, "y": 50, "w": 1000, "h": 150, "radius": 36,
     "fill": "rgba(255, 255, 255, 0.10)"},
    {"kind": "orbits", "count": 3, "colors": ["#7fdbff", "#ffdc00"], "x": 960, "y": 520,
     "tilt": 0.6, "a": 380, "aStep": 30, "b": 140, "bStep": 20, "start": 0, "startStep": 2,
     "sweep": 1.2, "sweepStep": 0.2, "width": 4, "dot": 10},
    {"kind": "ring", "x": 960, "y": 520, "r": 300, "width": 26, "stroke": "#ffffff26",
     "dash": [6, 10], "cap": "butt"},
    {"kind": "notchedTile", "x": 120, "y": 760, "w": 170, "h": 230, "radius": 18, "notch": 14,
     "fill": "#1d2333", "cutout": "#05070d"},
    {"kind": "notchedTile", "x": 310, "y": 760, "w": 170, "h": 230, "radius": 18, "notch": 14,
     "fill": "#1d2333", "cutout": "#05070d"},
    {"kind": "flipTile", "x": 1440, "y": 760, "w": 170, "h": 230, "radius": 18,
     "fill": {"type": "linear", "from": [0, 760], "to": [0, 990],
              "stops": [[0, "#2b3350"], [1, "#151a29"]]},
     "line": "#05070d"},
    {"kind": "flipTile", "x": 1630, "y": 760, "w": 170, "h": 230, "radius": 18,
     "fill": {"type": "linear", "from": [0, 760], "to": [0, 990],
              "stops": [[0, "#2b3350"], [1, "#151a29"]]},
     "line": "#05070d"},
    {"kind": "ring", "x": 960, "y": 520, "r": 300, "width": 26, "remaining": true,
     "stroke": {"type": "linear", "from": [660, 220], "to": [1260, 820],
                "stops": [[0, "#4fc3f7"], [1, "#b388ff"]]},
     "glow": ["#4fc3f7", "#ff5252"]},
    {"kind": "text", "field": "title", "x": 960, "y": 152, "size": 92, "font": "playfair",
     "weight": 700, "maxWidth": 900, "color": "#ffffff", "glow": "#ffffff66"},
    {"kind": "text", "field": "subtitle", "x": 960, "y": 390, "size": 44, "font": "outfit",
     "caps": true, "spacing": 8, "color": ["#cfd8ff", "#ff8a80"]},
    {"kind": "number", "value": "clock", "x": 960, "y": 520, "baselineFactor": 0.35,
     "size": {"short": 280, "mid": 210, "long": 150}, "font": "bebas",
     "color": ["#ffffff", "#ff5252"], "glow": ["#4fc3f766", "#ff525288"]},
    {"kind": "number", "value": "mm", "index": 0, "x": 205, "y": 950, "size": 190,
     "font": "anton", "color": "#ffffff"},
    {"kind": "number", "value": "mm", "index": 1, "x": 395, "y": 950, "size": 190,
     "font": "anton", "color": "#ffffff"},
    {"kind": "number", "value": "ss", "index": 0, "x": 1525, "y": 950, "size": 190,
     "font": "anton", "color": "#ffffff"},
    {"kind": "number", "value": "ss", "index": 1, "x": 1715, "y": 950, "size": 190,
     "font": "anton", "color": "#ffffff"},
    {"kind": "text", "literal": "minutes", "x": 120, "y": 1050, "size": 40, "font": "marcellus",
     "align": "left", "color": "#cfd8ff"},
    {"kind": "text", "literal": "seconds", "x": 1800, "y": 1050, "size": 40, "font": "script",
     "align": "right", "color": "#cfd8ff"},
    {"kind": "number", "value": "sec", "x": 960, "y": 1040, "size": 48, "font": "outfit",
     "weight": 300, "color": "#8090b0"}
  ]
})json";
  return json;
}

// Decoded anew on each call, so a test may change the design it gets without affecting others.
CountdownDesigns::CountdownDesign showcase() {
  return StreamBase::decodeJson<CountdownDesigns::CountdownDesign>(showcaseJson());
}

CountdownDesigns::CountdownDesign design(const std::string& layers, const std::string& background,
                                         const std::string& fields) {
  // The arguments are pasted in unescaped. Layers and fields must be complete JSON arrays, while
  // background lands between quotes and so can only be a plain colour string, not a gradient
  // object.
  return StreamBase::decodeJson<CountdownDesigns::CountdownDesign>(
      R"({"id": "test", "name": "Test", "category": "full", "maxSeconds": 600, "fields": )" +
      fields + R"(, "background": ")" + background + R"(", "layers": )" + layers + "}");
}

Platform::Image::Ref draw(const Picture& picture) {
  // Any end would do, as only the distance to it counts: with 300 seconds remaining the frame is
  // taken at 99700.
  const double end = 100000;
  CountdownDesigns::DesignCountdown countdown(design(picture.layers, picture.background), end,
                                              picture.total, fonts(), {}, "Welcome",
                                              picture.transparent, picture.backdrop);
  auto image = countdown.frame(end - static_cast<double>(picture.remaining)).image(picture.width);
  // A failed picture is reported but still returned as null, so a caller has to check it before
  // dereferencing.
  if (!image) ADD_FAILURE() << "no picture of width " << picture.width;
  return image;
}

InkBox inkBox(const Platform::Image& image, int minimumAlpha) {
  // Starts inside out, with the least edges at the image size and the greatest at -1, so the first
  // pixel found sets all four. When none is found right stays below left, which is what empty()
  // tests. One pixel at 5,7 gives left and right 5, and centreX() 5.5.
  InkBox box{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Fainter pixels, such as soft edges and glows, are left out, so the box can be smaller than
      // the area inkCount() counts.
      if (image.pixel(x, y).alpha < minimumAlpha) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

long inkCount(const Platform::Image& image) {
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y).alpha > 0 ? 1 : 0;
  }
  return count;
}

bool looksLike(const Platform::Pixel& pixel, std::uint8_t red, std::uint8_t green,
               std::uint8_t blue, int tolerance) {
  // A fully transparent pixel has no colour to compare and matches nothing, not even black; this
  // also keeps the division below from dividing by zero.
  if (pixel.alpha == 0) return false;
  // Undoes the premultiplied alpha in int arithmetic, rounding down: a stored 64 at alpha 128
  // becomes 16320 / 128 = 127. The fainter the pixel, the coarser the result; at alpha 10 one
  // stored step is worth about 25, far more than the default tolerance.
  const auto straight = [&](std::uint8_t value) { return value * 255 / pixel.alpha; };
  return std::abs(straight(pixel.red) - red) <= tolerance &&
         std::abs(straight(pixel.green) - green) <= tolerance &&
         std::abs(straight(pixel.blue) - blue) <= tolerance;
}

}  // namespace CountdownFixtures
