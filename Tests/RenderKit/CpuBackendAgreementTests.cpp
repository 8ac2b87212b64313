// The drawing backend against the plainly written reference: the same lists drawn by both into
// small pictures of either format must agree within two codes everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DrawTestPictures.h"
#include "ReferenceBackend.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::DrawList;
using RenderKit::Quad;
using RenderKitTesting::Rgba;
using StreamBase::PixelRect;

// Every rect and clip in the lists is in canvas units, whatever the size of the picture drawn
// into: a rect starting at x = 4 starts at pixel 2 of a 12 × 8 destination.
const StreamBase::CanvasSize canvas(24, 16);
const PixelRect wholeCanvas{0, 0, 24, 16};

// Smooth colours, all inside the gamut. Luma changes by several codes a pixel, chroma by about
// one: the backend keeps chroma at half size, as '420v' does, while the reference keeps every
// pixel's colour to the end, so where a quad's edge splits a 2 × 2 block the two may differ by
// a share of the chroma change across the block.
PixelBuffer::Ref camera(std::int64_t width = 24, std::int64_t height = 16) {
  // With s and t between 0 and 1, red stays within 0.1 to 0.9, green within 0.15 to 0.8 and blue
  // within 0.1 to 0.8, so neither backend has to clamp a colour. Keep new coefficients inside 0 to
  // 1 as well, or the comparison also measures how each side clips.
  return RenderKitTesting::videoPicture(width, height, [=](double x, double y) {
    const double s = x / static_cast<double>(width);
    const double t = y / static_cast<double>(height);
    return Rgba{0.1 + 0.7 * s + 0.1 * t, 0.15 + 0.6 * s + 0.05 * t, 0.2 + 0.6 * s - 0.1 * t};
  });
}

// Brightness falls from top to bottom here, while in camera() it rises from left to right, so a
// mistake in which picture lies on top, or in how they are mixed, changes the result.
PixelBuffer::Ref otherCamera() {
  return RenderKitTesting::videoPicture(16, 12, [](double x, double y) {
    const double s = x / 16;
    const double t = y / 12;
    return Rgba{0.8 - 0.5 * t, 0.7 - 0.45 * t + 0.1 * s, 0.6 - 0.4 * t + 0.15 * s};
  });
}

// A graphic whose alpha fades in across and whose colour changes down.
PixelBuffer::Ref graphic() {
  return RenderKitTesting::bgraPicture(20, 8, [](double x, double y) {
    return Rgba{0.9 - 0.2 * y / 8, 0.6, 0.4 + 0.1 * y / 8,
                std::clamp(0.2 + 0.8 * x / 20, 0.0, 1.0)};
  });
}

// Dark on the left, bright on the right: the key turns the left part see-through.
PixelBuffer::Ref darkToBright() {
  // By the curve from 0.07 to 0.30 that CpuBackendTests.cpp checks for greys, red leaves the
  // see-through range at x = 1 and is fully opaque from x = 5.6, so the picture holds clear,
  // partly clear and solid areas at once.
  return RenderKitTesting::videoPicture(16, 16, [](double x, double) {
    const double t = x / 16;
    return Rgba{0.02 + 0.8 * t, 0.02 + 0.75 * t, 0.02 + 0.7 * t};
  });
}

// A picture with a bright frame one pixel wide around a smooth inside.
PixelBuffer::Ref framed() {
  // The smooth inside runs from 4 to 12 both ways, exactly the kept part that the edge-repeating
  // case chooses. A sampler that reads even one pixel past that part picks up 0.95 and lands far
  // outside the tolerance.
  return RenderKitTesting::videoPicture(16, 16, [](double x, double y) {
    if (x < 4 || y < 4 || x > 12 || y > 12) return Rgba{0.95, 0.95, 0.95};
    return Rgba{0.2 + 0.05 * (x - 4), 0.3, 0.6 - 0.04 * (y - 4)};
  });
}

// Shows the whole picture in the rect, with the clip equal to the rect; cases that need a smaller
// clip or kept part change those fields afterwards.
Quad quad(PixelBuffer::Ref pixels, PixelRect rect, double opacity = 1, bool key = false) {
  // Must be worked out before the return statement, which moves the reference out of pixels and
  // leaves nothing to ask for a size.
  const PixelRect kept{0, 0, static_cast<double>(pixels->width()),
                       static_cast<double>(pixels->height())};
  return Quad{std::move(pixels), kept, rect, rect, opacity, key};
}

// Starts without a second side and without grain; dissolve() and the grain case set those on the
// result.
DrawList list(std::vector<Quad> quads, bool opaque = true) {
  return DrawList{std::move(quads), std::nullopt, opaque, false};
}

// Passes the amount on untouched, even below 0, above 1 or not a number, so both backends have to
// settle such amounts alike. The second side covers only columns 4 to 19 and rows 0 to 11, at
// opacity 0.8, so its background takes part in the mix too.
DrawList dissolve(double amount) {
  DrawList result = list({quad(camera(), wholeCanvas), quad(graphic(), {2, 6, 20, 8})});
  result.over = DrawList::Side{{quad(otherCamera(), {4, 0, 16, 12}, 0.8)}, amount};
  return result;
}

// Holds a function instead of a finished list, so the pictures are made only when a test asks, and
// anew for each destination.
struct Case {
  std::string name;
  std::function<DrawList()> make;
};

const std::vector<Case>& cases() {
  // Filled once, on the first call, and kept until the program ends, so the returned reference
  // stays valid.
  static const std::vector<Case> all = [] {
    std::vector<Case> made;
    made.push_back({"nothing on an opaque background", [] { return list({}); }});
    made.push_back({"nothing on a clear background", [] { return list({}, false); }});
    made.push_back(
        {"one covering camera picture", [] { return list({quad(camera(), wholeCanvas)}); }});
    made.push_back({"a scaled picture on a clear background", [] {
                      return list({quad(otherCamera(), {4, 2, 12, 9})}, false);
                    }});
    // The rect runs from 3.25 to 20.75 across and from 1.5 to 12.5 down, so the backends must
    // agree on pixels that an edge cuts through, while the 16 × 12 picture is enlarged across and
    // shrunk down.
    made.push_back({"a scaled picture on an opaque background", [] {
                      return list({quad(otherCamera(), {3.25, 1.5, 17.5, 11})});
                    }});
    made.push_back(
        {"half opacity over a picture", [] {
           return list({quad(camera(), wholeCanvas), quad(otherCamera(), {4, 2, 16, 12}, 0.5)});
         }});
    made.push_back(
        {"opacity above one counts as one", [] {
           return list({quad(camera(), wholeCanvas), quad(otherCamera(), {4, 2, 16, 12}, 3)});
         }});
    // The clip limits what is shown but does not move the picture: canvas column 6 still shows the
    // source from x = 4, since the rect starts at 2. The last quad reaches to 32 × 22, and only
    // its first 8 columns and 6 rows lie on the canvas.
    made.push_back({"a clip inside the rect, a rect past the canvas", [] {
                      Quad clipped = quad(otherCamera(), {2, 2, 16, 12});
                      clipped.clip = {6, 3, 10, 7};
                      return list({quad(camera(), wholeCanvas), clipped,
                                   quad(otherCamera(), {16, 10, 16, 12})});
                    }});
    // Columns 3 to 11 and rows 3 to 9: the left and top edges cut through 2 × 2 blocks, the right
    // and bottom edges, at 12 and 10, do not.
    made.push_back({"odd edges split chroma blocks", [] {
                      return list({quad(camera(), wholeCanvas), quad(otherCamera(), {3, 3, 9, 7})});
                    }});
    // Enlarged 2.5 times across and 1.5 times down, so pixels near the rect's edge take their
    // samples less than half a source pixel from the kept part's border, where the neighbour
    // outside must not be mixed in.
    made.push_back({"the kept part's edge repeats", [] {
                      Quad inside = quad(framed(), {2, 2, 20, 12});
                      inside.kept = {4, 4, 8, 8};
                      return list({inside});
                    }});
    made.push_back({"a fractional kept part", [] {
                      Quad part = quad(camera(16, 12), {1, 1, 22, 14});
                      part.kept = {1.5, 2.25, 9.5, 7.75};
                      return list({part});
                    }});
    // Enlarged by 1.5 across and halved down in one draw, so the two directions cannot share their
    // weights.
    made.push_back({"a square kept part stretched wide", [] {
                      return list({quad(camera(16, 16), {0, 4, 24, 8})});
                    }});
    made.push_back({"a graphic with soft alpha over a picture", [] {
                      return list({quad(camera(), wholeCanvas), quad(graphic(), {2, 6, 20, 8})});
                    }});
    made.push_back({"a graphic at opacity, scaled, on a clear background", [] {
                      return list({quad(graphic(), {1, 2, 15, 11}, 0.6)}, false);
                    }});
    made.push_back({"a picture with see-through black over another", [] {
                      return list({quad(camera(), wholeCanvas),
                                   quad(darkToBright(), {0, 0, 24, 16}, 1, true)});
                    }});
    made.push_back(
        {"a graphic with see-through black", [] {
           return list({quad(otherCamera(), wholeCanvas), quad(graphic(), {2, 4, 20, 8}, 1, true)});
         }});
    made.push_back({"a dissolve at 0", [] { return dissolve(0); }});
    made.push_back({"a dissolve at 0.5", [] { return dissolve(0.5); }});
    made.push_back({"a dissolve at 1", [] { return dissolve(1); }});
    made.push_back({"a dissolve below 0", [] { return dissolve(-0.5); }});
    made.push_back({"a dissolve above 1", [] { return dissolve(1.5); }});
    // Comparisons with a value that is not a number are false, so a plain clamp may let it
    // through; both backends have to arrive at the same picture all the same.
    made.push_back({"a dissolve of no number",
                    [] { return dissolve(std::numeric_limits<double>::quiet_NaN()); }});
    made.push_back(
        {"grain", [] {
           DrawList grained = list({quad(camera(), wholeCanvas), quad(graphic(), {2, 6, 20, 8})});
           grained.grain = true;
           return grained;
         }});
    return made;
  }();
  return all;
}

struct Destination {
  std::int64_t width;
  std::int64_t height;
  PixelFormat format;
};

std::string nameOf(const Destination& destination) {
  return std::to_string(destination.width) + "x" + std::to_string(destination.height) +
         (destination.format == PixelFormat::bgra ? " BGRA" : " 420v");
}

TEST(CpuBackendAgreement, drawsWhatTheReferenceDrawsWithinTwoCodes) {
  // One pixel for each canvas unit, then half of that, then 23 × 15, where no scale is whole and
  // the last chroma column and row have just one luma column and row to stand for.
  const std::vector<Destination> destinations{{24, 16, PixelFormat::yuv420VideoRange},
                                              {24, 16, PixelFormat::bgra},
                                              {12, 8, PixelFormat::yuv420VideoRange},
                                              {12, 8, PixelFormat::bgra},
                                              {23, 15, PixelFormat::yuv420VideoRange}};
  RenderKit::CpuBackend fast;
  RenderKitTesting::ReferenceBackend reference;
  // One scratch and one backend serve every case and size in turn, so anything left over from an
  // earlier draw that leaks into a later one shows up as a difference.
  RenderKit::DrawScratch scratch;
  for (const Case& drawing : cases()) {
    for (const Destination& destination : destinations) {
      SCOPED_TRACE(drawing.name + " into " + nameOf(destination));
      const DrawList drawn = drawing.make();
      // The two pictures start with different fillings, 0x5a and 0xa5, which are 75 codes apart. A
      // byte that neither backend writes therefore fails the comparison instead of agreeing by
      // chance.
      auto fastPicture = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                         destination.format, 0x5a);
      auto referencePicture = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                              destination.format, 0xa5);
      // A refused draw ends the whole test, since comparing the fillings would mean nothing; a
      // difference in codes below is only recorded and the next case still runs.
      ASSERT_TRUE(fast.draw(drawn, canvas, *fastPicture, RenderKit::DrawPriority::live, scratch));
      ASSERT_TRUE(
          reference.draw(drawn, canvas, *referencePicture, RenderKit::DrawPriority::live, scratch));
      const auto difference = RenderKitTesting::differenceOf(*fastPicture, *referencePicture);
      EXPECT_LE(difference.largest, 2) << difference.where;
    }
  }
}

// Scaling by ratios of small whole numbers, as between 1280 × 720 and 1920 × 1080 pictures,
// repeats the same weights along a row; long rows take a quicker way through that.
TEST(CpuBackendAgreement, scalesByRatiosOfSmallNumbersAsTheReferenceDoes) {
  const StreamBase::CanvasSize wide(96, 54);
  const auto picture = [](std::int64_t width, std::int64_t height) {
    return RenderKitTesting::videoPicture(width, height, [=](double x, double y) {
      const double s = x / static_cast<double>(width);
      const double t = y / static_cast<double>(height);
      return Rgba{0.1 + 0.7 * s + 0.1 * t, 0.15 + 0.6 * s + 0.05 * t, 0.2 + 0.6 * s - 0.1 * t};
    });
  };
  const auto band = RenderKitTesting::bgraPicture(72, 12, [](double x, double y) {
    return Rgba{0.9 - 0.2 * y / 12, 0.6, 0.4, std::clamp(0.2 + 0.8 * x / 72, 0.0, 1.0)};
  });
  // At 96 × 54 the first picture is enlarged by 3/2, the second halved and the band drawn at its
  // own size, so three kinds of row meet in one picture.
  const DrawList drawn =
      list({quad(picture(64, 36), {0, 0, 96, 54}), quad(picture(64, 36), {60, 4, 32, 18}),
            quad(band, {12, 40, 72, 12})});
  // At 48 × 27 the first picture is scaled by 3/4 and the second by 1/4. At 36 × 20 the ratios
  // differ by direction: the first picture goes from 64 to 36 across, 9/16, and from 36 to 20
  // down, 5/9.
  const std::vector<Destination> destinations{{96, 54, PixelFormat::yuv420VideoRange},
                                              {96, 54, PixelFormat::bgra},
                                              {48, 27, PixelFormat::bgra},
                                              {36, 20, PixelFormat::bgra}};
  RenderKit::CpuBackend fast;
  RenderKitTesting::ReferenceBackend reference;
  RenderKit::DrawScratch scratch;
  for (const Destination& destination : destinations) {
    SCOPED_TRACE(nameOf(destination));
    auto fastPicture = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                       destination.format, 0x5a);
    auto referencePicture = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                            destination.format, 0xa5);
    ASSERT_TRUE(fast.draw(drawn, wide, *fastPicture, RenderKit::DrawPriority::live, scratch));
    ASSERT_TRUE(
        reference.draw(drawn, wide, *referencePicture, RenderKit::DrawPriority::live, scratch));
    const auto difference = RenderKitTesting::differenceOf(*fastPicture, *referencePicture);
    EXPECT_LE(difference.largest, 2) << difference.where;
  }
}

}  // namespace
