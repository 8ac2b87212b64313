/*
 * Checks the streaming presets and the plan made from them. A preset carries its stored name, user
 * texts, picture rate and largest picture size. The plan derives the lowest bit rate from the
 * preset, fits a picture into a box or into a preset's largest size, and spaces out the retries of
 * a stream.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "OutputKit/Stream/StreamPlan.h"
#include "OutputKit/Stream/StreamQuality.h"

namespace {

using OutputKit::StreamPlan;
using OutputKit::StreamQuality;
using StreamBase::CanvasSize;

TEST(StreamQuality, PresetsCarryTheirTextsAndFigures) {
  struct Row {
    StreamQuality quality;
    const char* raw;
    const char* name;
    const char* title;
    const char* meaning;
    const char* figures;
    std::int64_t rate;
    CanvasSize maxSize;
    // A sixth of the picture rate for both presets: 6'000'000 gives 1'000'000 and 3'000'000 gives
    // 500'000.
    std::int64_t lowest;
  };
  const Row rows[] = {
      {StreamQuality::standard, "standard", "Standard 1080p", "Standard 1080p (recommended)",
       "Sharp picture \xC2\xB7 needs about 10 Mb/s upload", "6 Mb/s picture", 6'000'000,
       CanvasSize(1920, 1080), 1'000'000},
      {StreamQuality::slowInternet, "slowInternet", "Slow internet 720p", "Slow internet 720p",
       "Softer picture that holds up better \xC2\xB7 needs about 5 Mb/s upload", "3 Mb/s picture",
       3'000'000, CanvasSize(1280, 720), 500'000},
  };
  // Stops the test on a wrong count, because the loop below indexes both lists up to two. The rows
  // also fix the order of the presets.
  ASSERT_EQ(StreamQuality::allCases.size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    const Row& row = rows[n];
    EXPECT_EQ(StreamQuality::allCases[n], row.quality);
    EXPECT_EQ(row.quality.rawValue(), row.raw);
    EXPECT_EQ(row.quality.id(), row.raw);
    EXPECT_EQ(row.quality.name(), row.name);
    EXPECT_EQ(row.quality.title(), row.title);
    EXPECT_EQ(row.quality.meaning(), row.meaning);
    EXPECT_EQ(row.quality.figures(), row.figures);
    EXPECT_EQ(row.quality.videoBitRate(), row.rate);
    EXPECT_EQ(row.quality.maxSize(), row.maxSize);
    EXPECT_EQ(StreamPlan::lowestBitRate(row.quality), row.lowest);
    // The raw value must lead back to the same preset, so changing one breaks any value kept under
    // the old text.
    EXPECT_EQ(StreamQuality::fromRawValue(row.raw), row.quality);
  }
  EXPECT_EQ(StreamQuality::recommended(), StreamQuality::standard);
  // Matching is exact: case counts, and blanks or a line break around the text are not trimmed
  // away.
  for (const char* text : {"fast", "Standard", "slowinternet", "", " standard", "standard\n"}) {
    EXPECT_FALSE(StreamQuality::fromRawValue(text)) << text;
  }
  // Equal hashes or equality between the two presets' values would show here as a set of one.
  const std::unordered_set<StreamQuality> set(StreamQuality::allCases.begin(),
                                              StreamQuality::allCases.end());
  EXPECT_EQ(set.size(), 2u);
}

TEST(StreamPlan, RetryDelaysDoubleUpToFifteenSeconds) {
  // The delay is 1 s up to the first attempt and then doubles: 2, 4, 8. The fifth would be 16 s
  // and is held at 15. Attempt 50 checks that a large count stays at the limit and does not
  // overflow while doubling.
  const std::pair<int, double> rows[] = {{-3, 1}, {0, 1}, {1, 1},  {2, 2},
                                         {3, 4},  {4, 8}, {5, 15}, {50, 15}};
  for (const auto& [attempt, seconds] : rows) {
    EXPECT_EQ(StreamPlan::retryDelay(attempt), seconds) << attempt;
  }
}

TEST(StreamPlan, PictureIsFittedIntoTheBoxInEvenSides) {
  struct Row {
    std::int64_t width;
    std::int64_t height;
    CanvasSize within;
    CanvasSize expected;
  };
  // One scale serves both sides, and each result goes down to an even number. For 1080 x 1920 in
  // 1280 x 720 the height decides: 720 / 1920 = 0.375, so the width is 405 and becomes 404. For
  // 10'000 x 2 in a width of 1920 the height shrinks to 0.384 and is raised to 2.
  const Row rows[] = {
      {1920, 1080, CanvasSize(1280, 720), CanvasSize(1280, 720)},
      {1920, 1200, CanvasSize(1920, 1080), CanvasSize(1728, 1080)},
      // Never enlarged.
      {1280, 720, CanvasSize(3840, 2160), CanvasSize(1280, 720)},
      {3840, 2160, CanvasSize(2560, 1440), CanvasSize(2560, 1440)},
      // Odd sides go down to the even number below.
      {1919, 1079, CanvasSize(1920, 1080), CanvasSize(1918, 1078)},
      {1080, 1920, CanvasSize(1280, 720), CanvasSize(404, 720)},
      // A side that would round below 2 (or to nothing) stays a valid size.
      {1, 1, CanvasSize(1920, 1080), CanvasSize(2, 2)},
      {3, 1, CanvasSize(1920, 1080), CanvasSize(2, 2)},
      {10'000, 2, CanvasSize(1920, 1080), CanvasSize(1920, 2)},
      {0, 0, CanvasSize(1920, 1080), CanvasSize(2, 2)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(StreamPlan::size(row.width, row.height, row.within), row.expected)
        << row.width << " x " << row.height;
  }
  // Given a preset, the box is the preset's largest size, and a smaller picture keeps its own size
  // here too.
  EXPECT_EQ(StreamPlan::size(3840, 2160, StreamQuality::slowInternet), CanvasSize(1280, 720));
  EXPECT_EQ(StreamPlan::size(3840, 2160, StreamQuality::standard), CanvasSize(1920, 1080));
  EXPECT_EQ(StreamPlan::size(1280, 720, StreamQuality::standard), CanvasSize(1280, 720));
}

}  // namespace
