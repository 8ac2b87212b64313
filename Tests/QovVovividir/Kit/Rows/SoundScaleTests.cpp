/*
 * Checks the arithmetic between linear sound levels, decibels, bar fractions and slider steps,
 * without any widget. The meter spans 60 dB up to full scale, while the slider spans 66 dB, from
 * -60 to +6, with unity gain at 60/66. A level goes through position() and sliderValue() to reach
 * the slider, and comes back through sliderPosition() and level(). The tables also pin what
 * happens to NaN, infinity, negative and missing input.
 */
#include "QovVovividir/Kit/Rows/SoundScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"

namespace {

namespace SoundScale = QovVovividir::SoundScale;
using QovVovividir::LevelBar;
namespace Theme = QovVovividir::Theme;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr float nanf = std::numeric_limits<float>::quiet_NaN();
constexpr float inff = std::numeric_limits<float>::infinity();

// The fraction is (dB + 60) / 60, held to 0 to 1. A reading of 0.5 is -6.02 dB, so 53.98 / 60 =
// 0.8997, still green; 0.6 is -4.44 dB, giving 0.926, which is past the mark and amber. Infinity
// counts as no level and gives 0, unlike 2.0, which fills the bar.
TEST(SoundRowScale, TheMeterSpansMinusSixtyToZeroDecibelsAndTurnsAmberAboveTheMark) {
  const struct {
    std::optional<float> reading;
    double fraction;
    bool amber;
  } cases[] = {
      {1.0f, 1, true},                       // 0 dBFS fills the bar
      {2.0f, 1, true},                       // above full scale stays full
      {0.5f, 0.89966, false},                // about −6 dBFS
      {0.6f, 0.92605, true},                 // about −4.4 dBFS
      {0.001f, 0, false},                    // −60 dBFS
      {0.0005f, 0, false},                   // below it
      {std::nullopt, 0, false},              // no reading
      {0.0f, 0, false},  {-0.5f, 0, false},  {nanf, 0, false},
      {inff, 0, false},  {-inff, 0, false},  // not a level at all
  };
  for (const auto& c : cases) {
    const double fraction = SoundScale::meterFraction(c.reading);
    // Serves the failure message alone: a missing reading is printed as -99.
    const float shown = c.reading.value_or(-99);
    EXPECT_NEAR(fraction, c.fraction, 1e-4) << shown;
    EXPECT_EQ(LevelBar::colour(fraction), c.amber ? Theme::amber() : Theme::green()) << shown;
  }
  EXPECT_EQ(LevelBar::colour(0.92), Theme::green());
  EXPECT_EQ(LevelBar::colour(0.93), Theme::amber());
  // A NaN fraction has to get a colour too, and it gets the calm one.
  EXPECT_EQ(LevelBar::colour(nan), Theme::green());
}

// The position is (dB + 60) / 66, held to 0 to 1, and the slider has 1000 steps. A level of 0.5 is
// -6.02 dB, so 53.98 / 66 = 0.818 and step 818. The words are not held to the slider's range,
// which is why 1e300 reads +6000 at the right end, while infinity reads Off there.
TEST(SoundRowScale, ASavedLevelPlacesTheSliderAndReadsInWholeDecibels) {
  const struct {
    double level;
    double position;
    int value;
    const char* words;
  } cases[] = {
      {1, 60.0 / 66, 909, "0"},       // unity gain
      {2, 1, 1000, "+6"},             // +6.02 dB, the right end
      {1e300, 1, 1000, "+6000"},      // louder than the slider goes
      {inf, 1, 1000, "Off"},
      {0.5, 0.81789, 818, "-6"},
      {1.06, 0.91674, 917, "+1"},     // +0.51 dB rounds up to +1
      {0.9999, 0.90908, 909, "0"},    // −0.0009 dB reads 0, not -0
      {0.001, 0, 0, "-60"},
      {0, 0, 0, "Off"},
      {-1, 0, 0, "Off"},
      {nan, 0, 0, "Off"},
  };
  for (const auto& c : cases) {
    const double position = SoundScale::position(c.level);
    EXPECT_NEAR(position, c.position, 1e-4) << c.level;
    EXPECT_EQ(SoundScale::sliderValue(position), c.value) << c.level;
    EXPECT_EQ(SoundScale::words(c.level, true).toStdString(), c.words) << c.level;
  }
  // With false as the second argument the words are Off, even for levels that would otherwise read
  // 0 or +6.
  EXPECT_EQ(SoundScale::words(1, false), "Off");
  EXPECT_EQ(SoundScale::words(2, false), "Off");
}

// The way back is 10^((66 * position - 60) / 20). Position 0.5 gives 33 - 60 = -27 dB, a level of
// about 0.045. Positions up to 0.001 are full silence rather than a faint -60 dB, and 0.0011 is
// the first here that sounds.
TEST(SoundRowScale, ASliderPositionGivesALevelSilentAtTheLeftEnd) {
  const struct {
    double position;
    double level;
  } cases[] = {
      {60.0 / 66, 1},
      {1, std::pow(10.0, 6.0 / 20)},
      {5, std::pow(10.0, 6.0 / 20)},  // beyond the end is the end
      {0.5, std::pow(10.0, -27.0 / 20)},
      {0.0011, std::pow(10.0, (66 * 0.0011 - 60) / 20)},
      {0.001, 0},
      {0, 0},
      {-1, 0},
      {nan, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SoundScale::level(c.position), c.level, 1e-9) << c.position;
  }
  // The slider's steps over the positions, and back again to the same step.
  EXPECT_EQ(SoundScale::sliderValue(nan), 0);
  EXPECT_EQ(SoundScale::sliderValue(-3), 0);
  EXPECT_EQ(SoundScale::sliderValue(7), 1000);
  EXPECT_DOUBLE_EQ(SoundScale::sliderPosition(909), 0.909);
  EXPECT_EQ(SoundScale::level(SoundScale::sliderPosition(1)), 0) << "the first step is silence";
  // Starts at 2 because step 1 is silent and would come back as 0. Step 909 gives 59.994 - 60 =
  // -0.006 dB, a level just under 1, and must still round to 909.
  for (int value : {2, 500, 909, 999, 1000}) {
    const double level = SoundScale::level(SoundScale::sliderPosition(value));
    EXPECT_EQ(SoundScale::sliderValue(SoundScale::position(level)), value) << value;
  }
}

}  // namespace
