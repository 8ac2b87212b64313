/*
 * Pins down the texts, raw values and bit rates of the recording and sound presets, and the
 * figures derived from them. Tables of expected rows are compared with allCases by position, so
 * the order of the presets is tested along with their values. The recording rate is also checked
 * against picture height, and its figures against every sound preset.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <unordered_set>

#include "OutputKit/Recorder/RecordingQuality.h"
#include "OutputKit/Recorder/SoundQuality.h"

namespace {

using OutputKit::RecordingQuality;
using OutputKit::SoundQuality;

TEST(RecordingQuality, PresetsCarryTheirTextsAndRates) {
  struct Row {
    RecordingQuality quality;
    const char* raw;
    const char* title;
    const char* meaning;
    int rate;
  };
  const Row rows[] = {
      {RecordingQuality::good, "good", "Good", "Smaller files, fine for watching again", 8'000'000},
      {RecordingQuality::high, "high", "High (recommended)", "Looks sharp, good for clips",
       16'000'000},
      {RecordingQuality::best, "best", "Best", "Most detail for editing, large files", 25'000'000},
  };
  // Must hold before the loop, which indexes allCases and the rows together up to 3.
  ASSERT_EQ(RecordingQuality::allCases.size(), 3u);
  for (std::size_t n = 0; n < 3; ++n) {
    const Row& row = rows[n];
    EXPECT_EQ(RecordingQuality::allCases[n], row.quality);
    EXPECT_EQ(row.quality.rawValue(), row.raw);
    EXPECT_EQ(row.quality.id(), row.raw);
    EXPECT_EQ(row.quality.title(), row.title);
    EXPECT_EQ(row.quality.meaning(), row.meaning);
    // Without a height the rate is the one the next test expects for pictures up to 1080 high.
    EXPECT_EQ(row.quality.videoBitRate(), row.rate);
    EXPECT_EQ(RecordingQuality::fromRawValue(row.raw), row.quality);
  }
  EXPECT_EQ(RecordingQuality::recommended(), RecordingQuality::high);
  EXPECT_EQ(RecordingQuality::good.name(), "Good");
  // Raw values match exactly: another case or a space at either end gives no preset, not the
  // nearest one.
  for (const char* text : {"Good", "HIGH", "", " best", "best "}) {
    EXPECT_FALSE(RecordingQuality::fromRawValue(text)) << text;
  }
  // A set keeps one of each equal value, so a size of 3 shows that the presets differ and can be
  // hashed.
  const std::unordered_set<RecordingQuality> set(RecordingQuality::allCases.begin(),
                                                 RecordingQuality::allCases.end());
  EXPECT_EQ(set.size(), 3u);
}

TEST(RecordingQuality, BitRateGrowsWithThePictureHeight) {
  // height: good, high, best
  const std::tuple<int, int, int, int> rows[] = {
      {720, 8'000'000, 16'000'000, 25'000'000},   {1080, 8'000'000, 16'000'000, 25'000'000},
      {1081, 14'400'000, 28'800'000, 45'000'000}, {1440, 14'400'000, 28'800'000, 45'000'000},
      {1441, 24'000'000, 48'000'000, 75'000'000}, {2160, 24'000'000, 48'000'000, 75'000'000},
  };
  for (const auto& [height, good, high, best] : rows) {
    EXPECT_EQ(RecordingQuality::good.videoBitRate(height), good) << height;
    EXPECT_EQ(RecordingQuality::high.videoBitRate(height), high) << height;
    EXPECT_EQ(RecordingQuality::best.videoBitRate(height), best) << height;
  }
}

TEST(RecordingQuality, FiguresUseTheMiddleDotAndRoundGigabytesAnHour) {
  // The sound preset never changes the text. At 16 Mb/s an hour of pictures is 16 / 8 * 3600 =
  // 7200 MB; even 256 kb/s of sound adds only about 115 MB, and 7.3 still rounds to 7.
  for (const SoundQuality sound : SoundQuality::allCases) {
    EXPECT_EQ(RecordingQuality::good.figures(sound), "8 Mb/s \u00B7 about 4 GB per hour");
    EXPECT_EQ(RecordingQuality::high.figures(sound), "16 Mb/s \u00B7 about 7 GB per hour");
    EXPECT_EQ(RecordingQuality::best.figures(sound), "25 Mb/s \u00B7 about 11 GB per hour");
  }
  EXPECT_EQ(RecordingQuality::good.figures(SoundQuality::good),
            "8 Mb/s \xC2\xB7 about 4 GB per hour");
}

TEST(SoundQuality, PresetsCarryTheirTextsAndRates) {
  struct Row {
    SoundQuality quality;
    const char* raw;
    const char* title;
    const char* meaning;
    // Half of what the figures show, since those are for two channels: 2 * 64'000 is 128 kb/s.
    int perChannel;
    const char* figures;
  };
  const Row rows[] = {
      {SoundQuality::good, "good", "Good", "Fine for speech", 64'000, "128 kb/s stereo"},
      {SoundQuality::high, "high", "High (recommended)", "Clear speech and music", 96'000,
       "192 kb/s stereo"},
      {SoundQuality::best, "best", "Best", "For music you will edit later", 128'000,
       "256 kb/s stereo"},
  };
  for (std::size_t n = 0; n < 3; ++n) {
    const Row& row = rows[n];
    EXPECT_EQ(SoundQuality::allCases[n], row.quality);
    EXPECT_EQ(row.quality.id(), row.raw);
    EXPECT_EQ(row.quality.title(), row.title);
    EXPECT_EQ(row.quality.meaning(), row.meaning);
    EXPECT_EQ(row.quality.bitRatePerChannel(), row.perChannel);
    EXPECT_EQ(row.quality.figures(), row.figures);
    EXPECT_EQ(SoundQuality::fromRawValue(row.raw), row.quality);
  }
  EXPECT_EQ(SoundQuality::recommended(), SoundQuality::high);
  // "Best" is the preset's title; only the raw value "best" is accepted.
  EXPECT_FALSE(SoundQuality::fromRawValue("Best"));
}

}  // namespace
