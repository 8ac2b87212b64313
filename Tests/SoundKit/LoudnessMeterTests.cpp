#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Signals.h"
#include "SoundKit/Measure/LoudnessMeter.h"

namespace {

using SoundKit::Loudness;
using SoundKit::LoudnessMeter;
using SoundKitTests::feed;
using SoundKitTests::measured;
using SoundKitTests::silent;
using SoundKitTests::Stretch;
using SoundKitTests::synthesise;
using Word = SoundKit::Loudness::Word;

TEST(LoudnessMeter, ReadsAOneKilohertzToneAtItsLevel) {
  const Loudness reading = measured({{20, -23, 1000}});
  EXPECT_NEAR(reading.service, -23.0, 0.1);
  EXPECT_NEAR(reading.recent, -23.0, 0.1);
  EXPECT_EQ(reading.word, Word::good);
}

TEST(LoudnessMeter, StartsSilentAndStaysSoThroughAWholeSilentService) {
  LoudnessMeter meter;
  EXPECT_EQ(meter.loudness(), Loudness::silence);
  feed(meter, synthesise({{600, silent, 0}}), false);
  EXPECT_EQ(meter.loudness(), (Loudness{Word::good, -70, -70}));
}

// Blocks at or under -70 LUFS never count, so a service of them alone reads the floor, and
// they do not pull down the loudness of the rest. Readings never go under the floor.
TEST(LoudnessMeter, TheAbsoluteGateLeavesOutBlocksUnderMinus70) {
  struct Case {
    std::string name;
    std::vector<Stretch> signal;
    double service;
    double recent;
  };
  const std::vector<Case> cases{
      {"just above the gate", {{10, -65, 1000}}, -65, -65},
      {"under the gate", {{10, -75, 1000}}, -70, -70},
      {"far under, then a tone", {{30, -90, 1000}, {10, -30, 1000}}, -30, -30},
      {"a tone, then far under", {{10, -30, 1000}, {30, -90, 1000}}, -30, -70},
  };
  for (const Case& c : cases) {
    const Loudness reading = measured(c.signal);
    EXPECT_NEAR(reading.service, c.service, 0.1) << c.name;
    EXPECT_NEAR(reading.recent, c.recent, 0.1) << c.name;
  }
}

// Equal times at -20 and -40 LUFS: ungated about -23, so the relative gate at about -33 leaves
// out the quiet half.
TEST(LoudnessMeter, TheRelativeGateLeavesOutTheQuietPart) {
  std::vector<Stretch> signal;
  for (int i = 0; i < 3; ++i) {
    signal.push_back({10, -20, 1000});
    signal.push_back({10, -40, 1000});
  }
  EXPECT_NEAR(measured(signal).service, -20.0, 0.15);
}

// A gating block is four steps long, so the first one is counted at the fourth step after a
// reset; the short-term reading carries on across the reset.
TEST(LoudnessMeter, CountsTheFirstGatingBlockAtTheFourthStepAfterAReset) {
  const std::vector<float> loud = synthesise({{10, -20, 1000}});
  const std::vector<float> quiet = synthesise({{10, -30, 1000}});
  LoudnessMeter meter;
  std::vector<double> service;
  const auto record = [&](int) { service.push_back(meter.loudness().service); };
  feed(meter, std::span(loud).first(4 * 4800 * 2), false, record);
  ASSERT_EQ(service.size(), 4u);
  EXPECT_EQ(service[2], -70);
  EXPECT_NEAR(service[3], -20, 0.1);

  feed(meter, loud, false);
  const double recentBefore = meter.loudness().recent;
  meter.resetService();
  EXPECT_EQ(meter.loudness().service, -70);
  EXPECT_EQ(meter.loudness().recent, recentBefore);

  service.clear();
  feed(meter, quiet, false, record);
  EXPECT_EQ(service[2], -70);
  // The first gating block after the reset is made of steps after it only.
  EXPECT_NEAR(service[3], -30, 0.1);
  EXPECT_NEAR(service.back(), -30, 0.1);
}

TEST(LoudnessMeter, BlocksAboveTenLufsCountInTheTopBin) {
  // A sine of peak 4 in both channels is about +12 LUFS; the top bin's centre is 9.95.
  const Loudness reading = measured({{5, 20 * std::log10(4.0), 1000}});
  EXPECT_NEAR(reading.service, 9.95, 1e-9);
  EXPECT_NEAR(reading.recent, 12.0, 0.1);
}

// Steps at which the word changes while the meter hears the signal; every other step keeps
// the word before it.
std::vector<std::pair<int, Word>> wordChanges(const std::vector<Stretch>& signal,
                                              bool mustBeHeardHasSignal) {
  LoudnessMeter meter;
  std::vector<std::pair<int, Word>> changes;
  Word last = Word::good;
  feed(meter, synthesise(signal), mustBeHeardHasSignal, [&](int step) {
    if (meter.loudness().word != last) changes.emplace_back(step, last = meter.loudness().word);
  });
  return changes;
}

TEST(LoudnessMeter, TurnsTooLoudAfterFiveSecondsAboveMinus10) {
  using Changes = std::vector<std::pair<int, Word>>;
  // At -5 the short-term loudness is above -10 from the first step on.
  EXPECT_EQ(wordChanges({{20, -5, 1000}}, false), (Changes{{50, Word::tooLoud}}));
  // 2.5 s loud, then 3 s of silence: the short-term reading stays above -10 for 2 s more
  // (45 steps in all) and then falls under it, so the count starts again and the next loud
  // stretch needs its own 50 steps from when the reading rises above -10 (step 65).
  EXPECT_EQ(wordChanges({{2.5, -5, 1000}, {3, silent, 0}, {10, -5, 1000}}, false),
            (Changes{{114, Word::tooLoud}}));
  // Falling back under the limit takes the verdict back at once: from step 81 less than a
  // third of the last 3 s is loud.
  EXPECT_EQ(wordChanges({{6, -5, 1000}, {6, -30, 1000}}, false),
            (Changes{{50, Word::tooLoud}, {81, Word::good}}));
}

TEST(LoudnessMeter, TurnsTooQuietOnlyWhileASourceThatMustBeHeardHasSignal) {
  using Changes = std::vector<std::pair<int, Word>>;
  EXPECT_EQ(wordChanges({{30, -30, 1000}}, false), Changes{});
  EXPECT_EQ(wordChanges({{30, -30, 1000}}, true), (Changes{{100, Word::tooQuiet}}));
  EXPECT_EQ(wordChanges({{30, silent, 0}}, true), (Changes{{100, Word::tooQuiet}}));

  // A single step without signal starts the count again.
  LoudnessMeter meter;
  const std::vector<float> quiet = synthesise({{20, -30, 1000}});
  feed(meter, std::span(quiet).first(99 * 9600), true);
  EXPECT_EQ(meter.loudness().word, Word::good);
  feed(meter, std::span(quiet).subspan(99 * 9600, 9600), false);
  feed(meter, std::span(quiet).subspan(100 * 9600, 99 * 9600), true);
  EXPECT_EQ(meter.loudness().word, Word::good);
  feed(meter, std::span(quiet).subspan(199 * 9600, 9600), true);
  EXPECT_EQ(meter.loudness().word, Word::tooQuiet);
}

TEST(LoudnessMeter, ABlockThatIsNotANumberDoesNotStickInTheReadings) {
  LoudnessMeter meter;
  feed(meter, synthesise({{5, -23, 1000}}), false);
  std::vector<float> broken(960, 0.1f);
  broken[17] = std::nanf("");
  meter.take(std::span(broken).first<960>(), false);
  feed(meter, synthesise({{5, -23, 1000}}), false);
  EXPECT_NEAR(meter.loudness().recent, -23, 0.1);
  EXPECT_NEAR(meter.loudness().service, -23, 0.1);
}

TEST(Loudness, WordsHaveTheirTexts) {
  const std::vector<std::pair<Word, std::string>> words{
      {Word::tooQuiet, "Too quiet"}, {Word::good, "Good"}, {Word::tooLoud, "Too loud"}};
  for (const auto& [word, text] : words) {
    EXPECT_EQ(SoundKit::rawValue(word), text);
    EXPECT_EQ(SoundKit::loudnessWordFromRawValue(text), word);
  }
  EXPECT_EQ(SoundKit::loudnessWordFromRawValue("too loud"), std::nullopt);
  EXPECT_EQ(SoundKit::loudnessWordFromRawValue(""), std::nullopt);
}

}  // namespace
