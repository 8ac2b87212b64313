/*
 * Pins down the four output sizes: their figures, their order, how one is chosen for a canvas, and
 * their form in JSON. The height is the key to all of it, serving as raw value, as sort order and
 * as coded form. Tables of expected values are run through the conversions, and the inputs that
 * must be turned away are listed beside those that must pass.
 */
#include "OutputKit/Stream/OutputSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "Support/Decoding.h"

namespace {

using OutputKit::OutputSize;
using StreamBase::CanvasSize;

TEST(OutputSize, SizesCarryTheirFigures) {
  struct Row {
    OutputSize size;
    int height;
    std::int64_t width;
    const char* name;
    int bitRate;
    int floor;
  };
  const Row rows[] = {
      {OutputSize::p720, 720, 1280, "720p", 3'000'000, 1'000'000},
      {OutputSize::p1080, 1080, 1920, "1080p", 6'000'000, 3'000'000},
      {OutputSize::p1440, 1440, 2560, "2K", 12'000'000, 7'000'000},
      {OutputSize::p2160, 2160, 3840, "4K", 24'000'000, 12'000'000},
  };
  // The position in allCases matters too: it has to run from the smallest size to the largest, as
  // the rows do.
  for (std::size_t n = 0; n < 4; ++n) {
    const Row& row = rows[n];
    EXPECT_EQ(OutputSize::allCases[n], row.size);
    EXPECT_EQ(row.size.rawValue(), row.height);
    EXPECT_EQ(row.size.size(), CanvasSize(row.width, row.height));
    EXPECT_EQ(row.size.name(), row.name);
    EXPECT_EQ(row.size.bitRate(), row.bitRate);
    EXPECT_EQ(row.size.floor(), row.floor);
    EXPECT_EQ(OutputSize::fromRawValue(row.height), row.size);
    // The first row has no row before it to be compared with.
    if (n > 0) {
      EXPECT_LT(rows[n - 1].size, row.size);
    }
  }
  // Heights just beside a size, between sizes and below zero are turned away, not rounded to a
  // neighbour: 719 and 721 do not become 720p.
  for (const std::int64_t height : {0, 719, 721, 1000, 2161, -1080}) {
    EXPECT_FALSE(OutputSize::fromRawValue(height)) << height;
  }
  EXPECT_EQ(OutputSize::canvases,
            (std::array{OutputSize::p1080, OutputSize::p1440, OutputSize::p2160}));
}

TEST(OutputSize, NeighboursStopAtTheEnds) {
  // The ends give no size at all, so a caller must check before using the result.
  EXPECT_EQ(OutputSize::p720.smaller(), std::nullopt);
  EXPECT_EQ(OutputSize::p1080.smaller(), OutputSize::p720);
  EXPECT_EQ(OutputSize::p2160.smaller(), OutputSize::p1440);
  EXPECT_EQ(OutputSize::p1440.larger(), OutputSize::p2160);
  EXPECT_EQ(OutputSize::p720.larger(), OutputSize::p1080);
  EXPECT_EQ(OutputSize::p2160.larger(), std::nullopt);
}

TEST(OutputSize, FittingLooksAtTheHeightAndCanvasNeedsAnExactMatch) {
  struct Row {
    CanvasSize canvas;
    OutputSize fitting;
    std::optional<OutputSize> canvasSize;
  };
  // Fitting takes the largest size no taller than the canvas: 1200 lines hold 1080 but not 1440,
  // and 1920 lines hold 1440 but not 2160. A canvas of 600 lines, below them all, still gets 720p.
  const Row rows[] = {
      {CanvasSize(1920, 1080), OutputSize::p1080, OutputSize::p1080},
      {CanvasSize(2560, 1440), OutputSize::p1440, OutputSize::p1440},
      {CanvasSize(3840, 2160), OutputSize::p2160, OutputSize::p2160},
      {CanvasSize(1280, 720), OutputSize::p720, std::nullopt},  // 720p is never a canvas
      {CanvasSize(800, 600), OutputSize::p720, std::nullopt},
      {CanvasSize(1920, 1200), OutputSize::p1080, std::nullopt},
      {CanvasSize(100, 1440), OutputSize::p1440, std::nullopt},  // the width plays no part
      {CanvasSize(1080, 1920), OutputSize::p1440, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(OutputSize::fitting(row.canvas), row.fitting) << row.canvas.height;
    EXPECT_EQ(OutputSize::fromCanvas(row.canvas), row.canvasSize) << row.canvas.width;
  }
}

TEST(OutputSize, CeilingIsTheSmallestOfChoiceCanvasAndPlatform) {
  // No choice counts as 1080p, even where canvas and platform both allow 4K. In the next three the
  // canvas, the platform and the choice are the smallest in turn.
  EXPECT_EQ(OutputSize::ceiling(std::nullopt, CanvasSize(3840, 2160), OutputSize::p2160),
            OutputSize::p1080);
  EXPECT_EQ(OutputSize::ceiling(OutputSize::p2160, CanvasSize(1920, 1080), OutputSize::p2160),
            OutputSize::p1080);
  EXPECT_EQ(OutputSize::ceiling(OutputSize::p2160, CanvasSize(3840, 2160), OutputSize::p1440),
            OutputSize::p1440);
  EXPECT_EQ(OutputSize::ceiling(OutputSize::p720, CanvasSize(3840, 2160), OutputSize::p2160),
            OutputSize::p720);
}

TEST(OutputSize, IsCodedAsTheBareHeight) {
  for (const OutputSize size : OutputSize::allCases) {
    EXPECT_EQ(StreamBase::encodeJson(size).dump(), std::to_string(size.rawValue()));
    EXPECT_EQ(StreamBase::decodeJson<OutputSize>(std::to_string(size.rawValue())), size);
  }
  EXPECT_EQ(StreamBase::decodeJson<std::vector<OutputSize>>("[720, 1440]"),
            (std::vector{OutputSize::p720, OutputSize::p1440}));
  using Kind = StreamBase::DecodingError::Kind;
  // 1000 has the right type but is no size, so the value is at fault and not the type. A fraction
  // is refused in the same way.
  EXPECT_TRUE(TestSupport::refusesToDecode<OutputSize>(
      "1000", Kind::dataCorrupted, "Cannot initialize OutputSize from invalid Int value 1000"));
  EXPECT_TRUE(TestSupport::refusesToDecode<OutputSize>("1080.5", Kind::dataCorrupted));
  // Neither a height in quotes, nor a size's name, nor an object is read as a number; these fail
  // by type.
  for (const char* text : {"\"1080\"", "\"p1080\"", "{\"height\": 1080}"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<OutputSize>(text, Kind::typeMismatch));
  }
  // Null has a kind of error to itself, apart from a wrong type.
  EXPECT_TRUE(TestSupport::refusesToDecode<OutputSize>("null", Kind::valueNotFound));
}

}  // namespace
