// What opaque pictures hide is left undrawn; the picture must not change by one code for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawTestPictures.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::CpuBackend;
using RenderKit::DrawList;
using RenderKit::Quad;
using RenderKitTesting::Rgba;
using StreamBase::PixelRect;

const StreamBase::CanvasSize canvas(24, 16);
const PixelRect wholeCanvas{0, 0, 24, 16};

// The shade raises red and lowers blue by half as much, so stacked pictures differ in luma and
// chroma: at the top left, 0.2 gives 0.2, 0.3, 0.6 and 0.6 gives 0.6, 0.3, 0.4.
PixelBuffer::Ref camera(double shade) {
  return RenderKitTesting::videoPicture(16, 12, [=](double x, double y) {
    return Rgba{shade + 0.02 * x, 0.3 + 0.03 * y, 0.7 - shade * 0.5 - 0.01 * x};
  });
}

// Alpha climbs from 0.1 and reaches 1 at x = 10.8, so a graphic is solid in places but must not
// count as hiding what lies beneath its rect.
PixelBuffer::Ref graphic() {
  return RenderKitTesting::bgraPicture(12, 6, [](double x, double y) {
    return Rgba{0.9, 0.5 + 0.05 * y, 0.2, std::clamp(0.1 + x / 12, 0.0, 1.0)};
  });
}

// Dark on one side: keyed, it lets the picture beneath through there.
PixelBuffer::Ref darkToBright() {
  return RenderKitTesting::videoPicture(16, 16, [](double x, double) {
    return Rgba{0.02 + 0.05 * x, 0.02 + 0.05 * x, 0.02 + 0.04 * x};
  });
}

Quad quad(PixelBuffer::Ref pixels, PixelRect rect, double opacity = 1, bool key = false) {
  const PixelRect kept{0, 0, static_cast<double>(pixels->width()),
                       static_cast<double>(pixels->height())};
  return Quad{std::move(pixels), kept, rect, rect, opacity, key};
}

DrawList list(std::vector<Quad> quads, bool opaque = true) {
  return DrawList{std::move(quads), std::nullopt, opaque, false};
}

struct Stack {
  std::string name;
  std::function<DrawList()> make;
};

const std::vector<Stack>& stacks() {
  static const std::vector<Stack> all{
      {"an opaque inset over a picture",
       [] {
         // The inset lies on even columns and rows, 12 to 21 and 2 to 7, so at full size it hides
         // whole chroma blocks.
         return list({quad(camera(0.2), wholeCanvas), quad(camera(0.6), {12, 2, 10, 6})});
       }},
      {"an opaque inset with odd edges, splitting chroma blocks",
       [] {
         // Column 3 shares its chroma block with column 2, where the lower picture still shows.
         // Its luma at column 3 may be left out, but its share of that block's chroma may not.
         return list({quad(camera(0.2), wholeCanvas), quad(camera(0.6), {3, 3, 9, 7})});
       }},
      {"an inset at fractions of a pixel",
       [] {
         // The left, top and bottom edges fall inside a pixel at full size. What is left out below
         // must end exactly where the inset's own drawing begins.
         return list({quad(camera(0.2), wholeCanvas), quad(camera(0.6), {2.5, 1.25, 9.5, 7.5})});
       }},
      {"a full-canvas opaque picture over pictures, a graphic and a keyed one",
       [] {
         // The last picture covers the canvas, so nothing beneath it can show and all three lower
         // quads may be left out.
         return list({quad(camera(0.2), {0, 0, 12, 8}), quad(graphic(), {2, 2, 12, 6}),
                      quad(darkToBright(), {4, 4, 16, 10}, 1, true),
                      quad(camera(0.6), wholeCanvas)});
       }},
      {"a translucent picture above an opaque inset and one below",
       [] {
         // The half-clear picture beneath the inset is hidden where the inset lies, but the one
         // above, at 0.3, hides nothing: the inset must still be drawn under it.
         return list({quad(camera(0.2), wholeCanvas), quad(camera(0.4), {1, 1, 14, 10}, 0.5),
                      quad(camera(0.6), {6, 4, 10, 8}), quad(camera(0.8), {9, 6, 12, 8}, 0.3)});
       }},
      {"a keyed picture above an opaque inset and one below",
       [] {
         // A keyed picture has opacity 1 and may still be see-through, so its opacity alone does
         // not make it hide anything.
         return list({quad(camera(0.2), wholeCanvas), quad(darkToBright(), {0, 0, 16, 12}, 1, true),
                      quad(camera(0.6), {5, 3, 12, 9}),
                      quad(darkToBright(), {8, 4, 16, 12}, 1, true)});
       }},
      {"graphics above and below an opaque inset",
       [] {
         return list({quad(camera(0.2), wholeCanvas), quad(graphic(), {1, 2, 12, 6}),
                      quad(camera(0.6), {4, 3, 12, 8}), quad(graphic(), {8, 9, 12, 6})});
       }},
      {"a clipped opaque inset",
       [] {
         Quad clipped = quad(camera(0.6), {2, 2, 18, 12});
         // Only columns 5 to 15 and rows 3 to 9 are hidden. Taking the wider rect for the hidden
         // part would leave a ring around the clip with no picture in it.
         clipped.clip = {5, 3, 11, 7};
         return list({quad(camera(0.2), wholeCanvas), clipped});
       }},
      {"overlapping opaque insets cutting one row into several parts",
       [] {
         // On row 4 the lowest picture shows in four pieces: columns 0 to 1, 6 to 7, 12 to 13 and
         // 19 to 23. On rows 6 to 8 the last inset covers columns 3 to 20 and leaves a single
         // column, 2, of the first inset.
         return list({quad(camera(0.2), wholeCanvas), quad(camera(0.4), {2, 2, 4, 10}),
                      quad(camera(0.6), {8, 1, 4, 12}), quad(camera(0.8), {14, 3, 5, 9}),
                      quad(camera(0.3), {3, 6, 18, 3})});
       }},
      {"an opaque inset on a clear background",
       [] {
         // Without an opaque background the alpha counts too: around the inset the graphic's own
         // alpha must reach a BGRA picture unchanged.
         return list({quad(graphic(), {0, 0, 24, 16}), quad(camera(0.6), {6, 4, 8, 6})}, false);
       }},
      {"a dissolve between two sides with insets",
       [] {
         DrawList drawn = list({quad(camera(0.2), wholeCanvas), quad(camera(0.6), {12, 2, 10, 6})});
         // At 0.4 both sides show, so a quad may hide only what lies beneath it on its own side.
         // Columns 20 to 23 of the second side have no picture and show its background.
         drawn.over =
             DrawList::Side{{quad(camera(0.8), {0, 0, 20, 16}), quad(camera(0.4), {3, 5, 9, 7}),
                             quad(graphic(), {6, 6, 12, 6})},
                            0.4};
         drawn.grain = true;
         return drawn;
       }},
  };
  return all;
}

TEST(CpuBackendOcclusion, leavingHiddenPartsUndrawnChangesNoCode) {
  struct Destination {
    std::int64_t width;
    std::int64_t height;
    PixelFormat format;
  };
  // The odd sizes put canvas edges between pixels: at 13 columns, canvas column 12 lands at 6.5.
  const std::vector<Destination> destinations{{24, 16, PixelFormat::yuv420VideoRange},
                                              {23, 15, PixelFormat::yuv420VideoRange},
                                              {12, 8, PixelFormat::yuv420VideoRange},
                                              {24, 16, PixelFormat::bgra},
                                              {13, 9, PixelFormat::bgra}};
  // The two backends differ in this setting alone and take turns with one scratch, so any
  // difference comes from leaving parts out, or from what one draw leaves behind for the next.
  CpuBackend skipping(CpuBackend::Hidden::skipped);
  CpuBackend drawingAll(CpuBackend::Hidden::drawn);
  RenderKit::DrawScratch scratch;
  for (const Stack& stack : stacks()) {
    for (const Destination& destination : destinations) {
      SCOPED_TRACE(stack.name + " into " + std::to_string(destination.width) + "x" +
                   std::to_string(destination.height) +
                   (destination.format == PixelFormat::bgra ? " BGRA" : " 420v"));
      const DrawList drawn = stack.make();
      // Whatever a draw leaves unwritten keeps this filling, and shows.
      auto skipped = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                     destination.format, 0x5a);
      auto whole = RenderKitTesting::filledPicture(destination.width, destination.height,
                                                   destination.format, 0x5a);
      ASSERT_TRUE(skipping.draw(drawn, canvas, *skipped, RenderKit::DrawPriority::live, scratch));
      ASSERT_TRUE(drawingAll.draw(drawn, canvas, *whole, RenderKit::DrawPriority::live, scratch));
      const auto difference = RenderKitTesting::differenceOf(*skipped, *whole);
      // Both pictures come from the same arithmetic, so no tolerance is due here: a single code of
      // difference means that something visible was left out.
      EXPECT_EQ(difference.largest, 0) << difference.where;
    }
  }
}

}  // namespace
