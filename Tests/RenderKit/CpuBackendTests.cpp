/*
 * Checks the drawing backend against codes that can be worked out by hand, mostly with pictures of
 * a single colour so that scaling cannot blur the expected value. One helper draws a list with a
 * fresh backend and scratch into a picture filled with a marker byte, and the tests then read
 * single pixels or count every value in the result. The later tests use one list that mixes
 * translucency, keying, a dissolve and grain, and look at how drawing behaves: whether a repeated
 * draw allocates, whether two threads can share a backend, and what processor time is reported.
 */
#include "RenderKit/Drawing/CpuBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "../Support/Allocations/ThreadAllocations.h"
#include "DrawTestPictures.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Drawing/FilmGrain.h"

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::DrawList;
using RenderKit::DrawPriority;
using RenderKit::Quad;
using RenderKitTesting::bgraAt;
using RenderKitTesting::chromaAt;
using RenderKitTesting::filledPicture;
using RenderKitTesting::lumaAt;
using RenderKitTesting::Rgba;
using StreamBase::PixelRect;

const StreamBase::CanvasSize canvas(24, 16);

Quad quad(PixelBuffer::Ref pixels, PixelRect rect, double opacity = 1, bool key = false) {
  const PixelRect kept{0, 0, static_cast<double>(pixels->width()),
                       static_cast<double>(pixels->height())};
  return Quad{std::move(pixels), kept, rect, rect, opacity, key};
}

PixelBuffer::Ref uniformVideo(Rgba colour, std::int64_t width = 8, std::int64_t height = 8) {
  return RenderKitTesting::videoPicture(width, height, [=](double, double) { return colour; });
}

// Always lays the list out on the 24 × 16 canvas, so a width of 12 draws at half scale. A refused
// draw is recorded as a failure but the picture is still returned, showing its 0x5a filling.
PixelBuffer::Ref drawn(const DrawList& list, std::int64_t width, std::int64_t height,
                       PixelFormat format) {
  RenderKit::CpuBackend backend;
  RenderKit::DrawScratch scratch;
  auto picture = filledPicture(width, height, format, 0x5a);
  EXPECT_TRUE(backend.draw(list, canvas, *picture, DrawPriority::live, scratch));
  return picture;
}

// Every luma code, every chroma pair or every pixel of the picture, as one value each.
std::map<std::array<int, 4>, int> valuesOf(const PixelBuffer& picture) {
  // Unused places hold -1, which no code can be, so a luma value, a chroma pair and a pixel never
  // share a key. The counts let a test require that a picture holds certain values and no others.
  std::map<std::array<int, 4>, int> values;
  if (picture.format() == PixelFormat::bgra) {
    for (std::int64_t y = 0; y < picture.height(); ++y) {
      for (std::int64_t x = 0; x < picture.width(); ++x) {
        const auto p = bgraAt(picture, x, y);
        ++values[{p[0], p[1], p[2], p[3]}];
      }
    }
    return values;
  }
  for (std::int64_t y = 0; y < picture.height(); ++y) {
    for (std::int64_t x = 0; x < picture.width(); ++x)
      ++values[{lumaAt(picture, x, y), -1, -1, -1}];
  }
  for (std::int64_t y = 0; y < picture.plane(1).rows; ++y) {
    for (std::int64_t x = 0; x < picture.plane(1).width; ++x) {
      const auto [cb, cr] = chromaAt(picture, x, y);
      ++values[{-1, cb, cr, -1}];
    }
  }
  return values;
}

TEST(CpuBackend, aListThatDrawsNothingLeavesItsBackground) {
  Quad outside = quad(uniformVideo({0.8, 0.2, 0.2}), {30, 0, 8, 8});
  Quad clippedAway = quad(uniformVideo({0.8, 0.2, 0.2}), {0, 0, 8, 8});
  // The rect ends at 8 and the clip begins at 10, so the two have no pixel in common.
  clippedAway.clip = {10, 10, 4, 4};
  struct Row {
    const char* name;
    std::vector<Quad> quads;
  };
  const std::vector<Row> rows{
      {"no quads", {}},
      {"a quad of opacity 0", {quad(uniformVideo({1, 1, 1}), {0, 0, 24, 16}, 0)}},
      {"a quad of opacity not a number",
       {quad(uniformVideo({1, 1, 1}), {0, 0, 24, 16}, std::nan(""))}},
      {"a quad off the canvas", {outside}},
      {"a quad clipped away", {clippedAway}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool opaque : {true, false}) {
      const DrawList list{row.quads, std::nullopt, opaque, false};
      // All 384 luma codes must be black's 16 and all 96 chroma pairs neutral. The video format
      // has no alpha, so the same is expected for an opaque and a clear background; only BGRA,
      // below, tells them apart.
      const std::map<std::array<int, 4>, int> black{{{16, -1, -1, -1}, 24 * 16},
                                                    {{-1, 128, 128, -1}, 12 * 8}};
      EXPECT_EQ(valuesOf(*drawn(list, 24, 16, PixelFormat::yuv420VideoRange)), black);
      const std::map<std::array<int, 4>, int> background{{{0, 0, 0, opaque ? 255 : 0}, 24 * 16}};
      EXPECT_EQ(valuesOf(*drawn(list, 24, 16, PixelFormat::bgra)), background);
    }
  }
}

TEST(CpuBackend, aQuadThatDrawsNothingDoesNotStandInForTheBackground) {
  // The first quad would cover the picture but lies off the canvas; the background still
  // fills what the second leaves.
  const DrawList list{{quad(uniformVideo({1, 1, 1}, 24, 16), {24, 0, 24, 16}),
                       quad(uniformVideo({1, 1, 1}), {0, 0, 8, 8})},
                      std::nullopt,
                      true,
                      false};
  const auto picture = drawn(list, 24, 16, PixelFormat::yuv420VideoRange);
  // No picture reaches this pixel, so it must be black; the next one lies under the second quad
  // and must be white, 235.
  EXPECT_EQ(lumaAt(*picture, 20, 12), 16);
  EXPECT_EQ(lumaAt(*picture, 4, 4), 235);
}

TEST(CpuBackend, aQuadCoversExactlyThePixelsOfItsRectInEitherFormatAndAtEitherSize) {
  const Rgba red{0.9, 0.1, 0.1};
  const auto codes = RenderKit::Bt709::codes({0.9f, 0.1f, 0.1f}, 1);
  const auto redLuma = static_cast<int>(std::lround(codes.luma));
  const auto redCb = static_cast<int>(std::lround(codes.blue));
  const DrawList list{{quad(uniformVideo(red), {4, 2, 8, 6})}, std::nullopt, true, false};
  struct Row {
    std::int64_t width;
    std::int64_t height;
    PixelRect covered;
  };
  // At 12 × 8 every canvas distance halves, so the rect 4, 2, 8, 6 becomes 2, 1, 4, 3, still on
  // whole pixels.
  for (const Row& row : {Row{24, 16, {4, 2, 8, 6}}, Row{12, 8, {2, 1, 4, 3}}}) {
    SCOPED_TRACE(row.width);
    const auto video = drawn(list, row.width, row.height, PixelFormat::yuv420VideoRange);
    const auto bgra = drawn(list, row.width, row.height, PixelFormat::bgra);
    for (std::int64_t y = 0; y < row.height; ++y) {
      for (std::int64_t x = 0; x < row.width; ++x) {
        // The right and bottom edges are not part of the rect: at full size columns 4 to 11 are
        // inside and column 12 is already background.
        const bool inside = x >= row.covered.x && x < row.covered.x + row.covered.width &&
                            y >= row.covered.y && y < row.covered.y + row.covered.height;
        EXPECT_NEAR(lumaAt(*video, x, y), inside ? redLuma : 16, 1) << x << ", " << y;
        // Index 2 is red in BGRA order, and 0.9 of 255 is 229.5, hence 230.
        EXPECT_NEAR(bgraAt(*bgra, x, y)[2], inside ? 230 : 0, 1) << x << ", " << y;
      }
    }
  }
  // Chroma blocks inside the rect take its colour, those outside keep black's.
  const auto video = drawn(list, 24, 16, PixelFormat::yuv420VideoRange);
  // Block 3, 2 stands for columns 6 and 7 and rows 4 and 5, well inside. Blocks 1 and 6 stand for
  // columns 2 to 3 and 12 to 13, the nearest ones outside on either side, and must not take on any
  // red.
  EXPECT_NEAR(chromaAt(*video, 3, 2).first, redCb, 1);
  EXPECT_EQ(chromaAt(*video, 1, 2).first, 128);
  EXPECT_EQ(chromaAt(*video, 6, 2).first, 128);
  // A rect starting on an odd pixel covers half of its first column's blocks.
  const DrawList odd{{quad(uniformVideo(red), {5, 2, 8, 6})}, std::nullopt, true, false};
  // Block 2 stands for columns 4 and 5, and only column 5 is covered, so its chroma must lie
  // halfway between red's and the neutral 128.
  EXPECT_NEAR(chromaAt(*drawn(odd, 24, 16, PixelFormat::yuv420VideoRange), 2, 2).first,
              (redCb + 128) / 2.0, 1);
}

TEST(CpuBackend, blackTurnsSeeThroughAlongTheKeyingCurve) {
  struct Row {
    double grey;
    double alpha;
  };
  // Alpha 0 up to 0.07, 1 from 0.30, a straight line between; no channel above alpha.
  const std::vector<Row> rows{
      {0, 0}, {2.0 / 31, 0}, {5.0 / 31, (5.0 / 31 - 0.07) / 0.23}, {10.0 / 31, 1}, {0.8, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.grey);
    const Rgba grey{row.grey, row.grey, row.grey};
    // White underneath turns the missing alpha into brightness: the more see-through the keyed
    // picture is, the lighter the result.
    const auto white = RenderKitTesting::bgraPicture(8, 8, [](double, double) {
      return Rgba{1, 1, 1};
    });
    // The key has to give the same result for a video picture and for a graphic.
    for (const auto& keyed :
         {uniformVideo(grey),
          RenderKitTesting::bgraPicture(8, 8, [&](double, double) { return grey; })}) {
      const DrawList list{{quad(white, {0, 0, 24, 16}), quad(keyed, {0, 0, 24, 16}, 1, true)},
                          std::nullopt,
                          true,
                          false};
      // For grey 5/31, about 0.161, alpha is about 0.397: the grey adds 0.161, the white 0.603,
      // and the result is about 195. For 2/31 alpha is 0, the grey is cut down to 0 with it and
      // pure white, 255, remains. For 10/31 no white shows and the result is about 82.
      const double expected = 255 * (std::min(row.grey, row.alpha) + (1 - row.alpha));
      EXPECT_NEAR(bgraAt(*drawn(list, 24, 16, PixelFormat::bgra), 10, 8)[1], expected, 2);
    }
  }
}

TEST(CpuBackend, grainMovesLumaByOneCodeInAFixedPatternAndLeavesBlackWhiteAndChromaAlone) {
  // Larger than 256 both ways, so the sampled places also cover the point where the grain pattern
  // starts again.
  const StreamBase::CanvasSize wide(300, 260);
  // The codes sit on both sides of each limit: 16 and 235 must stay, while 17 and 234 may move,
  // and with one step they reach black or white but never pass them.
  for (const int code : {10, 16, 17, 126, 234, 235, 240}) {
    SCOPED_TRACE(code);
    auto picture = filledPicture(300, 260, PixelFormat::yuv420VideoRange, 0);
    // The code is written straight into the plane, row padding included, because 10 and 240 lie
    // outside the range from black to white that a colour between 0 and 1 gives.
    std::memset(picture->plane(0).data, code,
                picture->plane(0).bytesPerRow * static_cast<std::size_t>(picture->plane(0).rows));
    std::memset(picture->plane(1).data, 100,
                picture->plane(1).bytesPerRow * static_cast<std::size_t>(picture->plane(1).rows));
    RenderKit::CpuBackend backend;
    RenderKit::DrawScratch scratch;
    auto grained = filledPicture(300, 260, PixelFormat::yuv420VideoRange, 0x5a);
    // Picture, canvas and destination have the same size, so nothing is scaled and each code can
    // be checked exactly rather than within a tolerance.
    ASSERT_TRUE(backend.draw(DrawList{{quad(picture, {0, 0, 300, 260})}, std::nullopt, true, true},
                             wide, *grained, DrawPriority::live, scratch));
    const bool moves = code > 16 && code < 235;
    for (std::int64_t y = 0; y < 260; y += 7) {
      for (std::int64_t x = 0; x < 300; x += 3) {
        const int step = moves ? RenderKit::FilmGrain::step(x, y) : 0;
        ASSERT_EQ(lumaAt(*grained, x, y), code + step) << x << ", " << y;
      }
    }
    for (std::int64_t y = 0; y < 130; ++y) {
      for (std::int64_t x = 0; x < 150; ++x) ASSERT_EQ(chromaAt(*grained, x, y).first, 100);
    }
  }
}

TEST(CpuBackend, theGrainPatternStepsDownAQuarterOfThePlacesAndUpAQuarter) {
  std::map<int, int> counts;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) ++counts[RenderKit::FilmGrain::step(x, y)];
  }
  // Has to come before the lookups below, since looking up a missing key in a map adds it and
  // would change the size.
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_NEAR(counts[-1] / 65536.0, 0.25, 0.01);
  EXPECT_NEAR(counts[0] / 65536.0, 0.5, 0.01);
  EXPECT_NEAR(counts[1] / 65536.0, 0.25, 0.01);
  // The pattern repeats every 256 pixels across and down.
  EXPECT_EQ(RenderKit::FilmGrain::step(3, 5), RenderKit::FilmGrain::step(259, 261));
}

// Brings the drawing's different steps together in one list: scaling, opacity 0.7, soft alpha, a
// key on both kinds of picture, a dissolve at 0.3 and grain.
DrawList busyList() {
  const auto camera = RenderKitTesting::videoPicture(16, 12, [](double x, double y) {
    return Rgba{0.2 + x / 40, 0.3 + y / 40, 0.5};
  });
  const auto graphic = RenderKitTesting::bgraPicture(20, 8, [](double x, double) {
    return Rgba{0.9, 0.5, 0.3, x / 20};
  });
  DrawList list{
      {quad(camera, {0, 0, 24, 16}), quad(camera, {14, 1, 8, 6}, 0.7),
       quad(graphic, {2, 10, 20, 5}), quad(camera, {1, 1, 6, 6}, 1, true)},
      DrawList::Side{{quad(camera, {3, 0, 18, 16}), quad(graphic, {2, 2, 20, 8}, 1, true)}, 0.3},
      true,
      true};
  return list;
}

TEST(CpuBackend, drawingAgainWithTheSameScratchAllocatesNothing) {
  RenderKit::CpuBackend backend;
  RenderKit::DrawScratch scratch;
  // Made before the counting starts, so that its own pictures and vectors are not counted as the
  // backend's.
  const DrawList list = busyList();
  for (const PixelFormat format : {PixelFormat::yuv420VideoRange, PixelFormat::bgra}) {
    auto picture = PixelBuffer::make(24, 16, format);
    // The first draw into each format may let the scratch grow to the size it needs; only the
    // second one is measured. The destination is made beforehand for the same reason.
    ASSERT_TRUE(backend.draw(list, canvas, *picture, DrawPriority::live, scratch));
    const auto before = TestSupport::ThreadAllocations::current();
    ASSERT_TRUE(backend.draw(list, canvas, *picture, DrawPriority::live, scratch));
    const auto made = TestSupport::ThreadAllocations::current().since(before);
    EXPECT_EQ(made.allocations, 0);
    EXPECT_EQ(made.releases, 0);
  }
}

TEST(CpuBackend, liveAndPreviewDrawsAtTheSameTimeMakeTheSamePicturesAsAlone) {
  const DrawList list = busyList();
  // Both expected pictures are drawn one after the other, each with a backend of its own, before
  // the second thread exists.
  const auto live = drawn(list, 24, 16, PixelFormat::yuv420VideoRange);
  const auto preview = drawn(list, 12, 8, PixelFormat::bgra);
  // This one backend is used by both threads at once, while each keeps its own scratch and
  // destination. A scratch holds the working data of a draw and must not be shared between draws
  // that overlap.
  RenderKit::CpuBackend backend;
  const auto drawMany = [&](std::int64_t width, std::int64_t height, PixelFormat format,
                            DrawPriority priority, const PixelBuffer& expected) {
    auto picture = PixelBuffer::make(width, height, format);
    RenderKit::DrawScratch scratch;
    int same = 0;
    for (int k = 0; k < 200; ++k) {
      backend.draw(list, canvas, *picture, priority, scratch);
      // Checked after every draw, so a picture that was wrong only once among the 200 still lowers
      // the count.
      same += RenderKitTesting::differenceOf(*picture, expected).largest == 0 ? 1 : 0;
    }
    return same;
  };
  int liveSame = 0;
  int previewSame = 0;
  std::thread other(
      [&] { previewSame = drawMany(12, 8, PixelFormat::bgra, DrawPriority::preview, *preview); });
  liveSame = drawMany(24, 16, PixelFormat::yuv420VideoRange, DrawPriority::live, *live);
  // Must come before previewSame is read: the other thread writes it, and only the join makes that
  // write visible here.
  other.join();
  EXPECT_EQ(liveSame, 200);
  EXPECT_EQ(previewSame, 200);
}

TEST(CpuBackend, reportsTheProcessorTimeOfTheDrawing) {
  RenderKit::CpuBackend backend;
  RenderKit::DrawScratch scratch;
  const DrawList list = busyList();
  // Twenty pixels for each canvas unit both ways, 153,600 in all, which gives the clock enough
  // work to measure.
  auto picture = PixelBuffer::make(480, 320, PixelFormat::yuv420VideoRange);
  const auto start = std::chrono::steady_clock::now();
  const auto seconds =
      backend.draw(list, StreamBase::CanvasSize(24, 16), *picture, DrawPriority::live, scratch);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The result is empty when a draw fails, so this must hold before the value is read below.
  ASSERT_TRUE(seconds);
  EXPECT_GT(*seconds, 0);
  // One thread cannot use more processor time than passes on the wall, and the extra millisecond
  // allows for the two clocks not ticking alike. A time added up over several threads working at
  // once could exceed this bound.
  EXPECT_LE(*seconds, wall + 0.001);
}

}  // namespace
