#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SoundKit/Measure/ClapAnalyzer.h"
#include "SoundKit/Measure/ClapPicture.h"

namespace {

using SoundKit::ClapAnalyzer;
using SoundKit::ClapResult;

constexpr int rate = 48000;

// Mono sound whose every sample has the magnitude `floor`, with single-sample clicks.
struct Sound {
  double seconds;
  float floor;
  std::vector<std::pair<double, float>> clicks;  // time in seconds, sample value

  std::vector<float> samples() const {
    std::vector<float> s(std::size_t(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = i % 2 == 0 ? floor : -floor;
    for (const auto& [at, value] : clicks) s[std::size_t(std::lround(at * rate))] = value;
    return s;
  }
};

std::vector<double> heard(const Sound& sound) {
  ClapAnalyzer analyzer;
  analyzer.hear(sound.samples(), 1, 0);
  return analyzer.heard();
}

TEST(ClapAnalyzer, HearsASharpRiseOverTheRecentFloor) {
  struct Case {
    std::string name;
    Sound sound;
    std::vector<double> heard;
  };
  const std::vector<Case> cases{
      {"five times the floor", {2, 0.1f, {{1.0, 0.5f}}}, {1.0}},
      {"just under 12 dB over the floor", {2, 0.1f, {{1.0, 0.39f}}}, {}},
      {"-40 dBFS over silence", {2, 0, {{1.0, 0.01f}}}, {1.0}},
      {"just under -40 dBFS over silence", {2, 0, {{1.0, 0.009f}}}, {}},
      {"full scale in the first 50 ms", {2, 0, {{0.0499, 1.0f}}}, {}},
      {"once 50 ms have been heard", {2, 0, {{0.05, 1.0f}}}, {0.05}},
      {"0.2 s apart", {2, 0.001f, {{1.0, 0.5f}, {1.2, 0.5f}}}, {1.0}},
      {"0.3 s apart", {2, 0.001f, {{1.0, 0.5f}, {1.3, 0.5f}}}, {1.0, 1.3}},
      {"0.25 s apart", {2, 0.001f, {{1.0, 0.5f}, {1.25, 0.5f}}}, {1.0, 1.25}},
  };
  for (const Case& c : cases) EXPECT_EQ(heard(c.sound), c.heard) << c.name;
}

TEST(ClapAnalyzer, ALoudSoundEntersTheFloorAndIsHeardOnce) {
  // A second of loud sound after quiet: heard as it starts, then part of the floor.
  Sound sound{4, 0.001f, {}};
  std::vector<float> samples = sound.samples();
  for (std::size_t i = rate; i < 2 * rate; ++i) samples[i] = i % 2 == 0 ? 0.6f : -0.6f;
  ClapAnalyzer analyzer;
  analyzer.hear(samples, 1, 10);
  EXPECT_EQ(analyzer.heard(), std::vector<double>{11.0});
}

TEST(ClapAnalyzer, HearsTheSameAcrossCallsAndChannels) {
  const std::vector<float> mono =
      Sound{3, 0.002f, {{0.7, 0.2f}, {1.6, -0.3f}, {2.5, 0.05f}}}.samples();
  // In uneven pieces, each at its own time, windows running on across calls.
  ClapAnalyzer pieces;
  for (std::size_t start = 0, size = 1; start < mono.size();
       start += size, size = size * 3 % 997 + 1) {
    const std::size_t n = std::min(size, mono.size() - start);
    pieces.hear(std::span(mono).subspan(start, n), 1, 5 + double(start) / rate);
  }
  // As stereo, the sound in the right channel only, with a partial frame at the end.
  std::vector<float> stereo(2 * mono.size() + 1, 0.0f);
  for (std::size_t i = 0; i < mono.size(); ++i) stereo[2 * i + 1] = mono[i];
  stereo.back() = 1.0f;
  ClapAnalyzer twoChannels;
  twoChannels.hear(stereo, 2, 5);
  // A channel count under 2 reads the samples as mono.
  ClapAnalyzer noChannels;
  noChannels.hear(mono, 0, 5);

  const std::vector<double> expected{5.7, 6.6, 7.5};
  for (const ClapAnalyzer* analyzer : {&pieces, &twoChannels, &noChannels}) {
    ASSERT_EQ(analyzer->heard().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(analyzer->heard()[i], expected[i], 1e-9);
  }
  EXPECT_EQ(twoChannels.takeLoudest(), 0.3f);
  EXPECT_EQ(twoChannels.takeLoudest(), 0.0f);
}

// An analysis of claps at whole seconds 1, 2, ... (one per offset) whose picture moves
// `offset` ms before each (a clap heard late has a positive offset), over pictures whose usual
// motion score is `usual`.
ClapAnalyzer claps(const std::vector<double>& offsetsMs, double peak = 50, double usual = 0.5) {
  Sound sound{double(offsetsMs.size()) + 1.5, 0.001f, {}};
  for (std::size_t i = 0; i < offsetsMs.size(); ++i) sound.clicks.push_back({double(i + 1), 0.5f});
  ClapAnalyzer analyzer;
  analyzer.hear(sound.samples(), 1, 0);
  for (int frame = 0; frame < int(sound.seconds * 30); ++frame) {
    analyzer.see(usual, frame / 30.0);
  }
  for (std::size_t i = 0; i < offsetsMs.size(); ++i) {
    analyzer.see(peak, double(i + 1) - offsetsMs[i] / 1000);
  }
  return analyzer;
}

TEST(ClapAnalyzer, TakesTheMedianOfTheLargestAgreeingCluster) {
  struct Case {
    std::vector<double> offsetsMs;
    ClapResult result;
  };
  const std::vector<Case> cases{
      {{80, 100, 110}, ClapResult::measured(100)},
      {{-20, 100, 120, 500}, ClapResult::measured(110)},
      {{0, 60}, ClapResult::disagreed()},
      {{0, 40}, ClapResult::measured(20)},
      {{-75, -70, -66}, ClapResult::measured(-70)},
      // Two clusters of two: the one with the smaller offsets decides.
      {{200, 0, 220, 20}, ClapResult::measured(10)},
      {{300, 10, 280, -30, -10}, ClapResult::measured(-10)},
      {{-500, 0, 250}, ClapResult::disagreed()},
  };
  for (const Case& c : cases) {
    const ClapAnalyzer analyzer = claps(c.offsetsMs);
    EXPECT_EQ(analyzer.result(), c.result) << ::testing::PrintToString(c.offsetsMs);
    EXPECT_EQ(analyzer.offsets().size(), c.offsetsMs.size());
  }
}

TEST(ClapAnalyzer, NeedsTwoClapsHeardAndTwoSeen) {
  EXPECT_EQ(ClapAnalyzer().result(), ClapResult::notHeard());
  EXPECT_EQ(claps({100}).result(), ClapResult::notHeard());
  // Two heard, but the second one's movement is further than 0.5 s away.
  ClapAnalyzer oneSeen = claps({100, 600});
  EXPECT_EQ(oneSeen.offsets().size(), 1u);
  EXPECT_EQ(oneSeen.result(), ClapResult::notSeen());
  // Two heard, nothing moved at all.
  ClapAnalyzer still;
  still.hear(Sound{3, 0.001f, {{1, 0.5f}, {2, 0.5f}}}.samples(), 1, 0);
  EXPECT_EQ(still.result(), ClapResult::notSeen());
}

TEST(ClapAnalyzer, AClapSeenMovesClearlyMoreThanUsual) {
  struct Case {
    double usual;
    double peak;
    bool seen;
  };
  // The threshold is three times the median score, and at least 2.
  for (const Case c : {Case{0.5, 1.9, false}, Case{0.5, 2.0, true}, Case{0, 2.0, true},
                       Case{3, 8.9, false}, Case{3, 9, true}}) {
    EXPECT_EQ(claps({40, 50, 60}, c.peak, c.usual).result(),
              c.seen ? ClapResult::measured(50) : ClapResult::notSeen())
        << c.usual << ", " << c.peak;
  }
}

TEST(ClapAnalyzer, PairsEachClapWithTheStrongestMovementNearIt) {
  ClapAnalyzer analyzer = claps({});
  analyzer.hear(Sound{3, 0.001f, {{1, 0.5f}, {2, 0.5f}}}.samples(), 1, 10);
  // Around 11 s: a strong movement 0.3 s before, a weaker one nearer; around 12 s two equal
  // ones, the first seen counting, and a stronger one just too late.
  for (const auto& [at, change] : std::vector<std::pair<double, double>>{
           {10.7, 60}, {10.9, 30}, {11.8, 40}, {11.9, 40}, {12.5001, 90}}) {
    analyzer.see(change, at);
  }
  const std::vector<double> offsets = analyzer.offsets();
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_NEAR(offsets[0], 0.3, 1e-9);
  EXPECT_NEAR(offsets[1], 0.2, 1e-9);
  EXPECT_EQ(analyzer.result(), ClapResult::disagreed());
}

// A clap check as the studio runs it: 12 s of 10 ms stereo blocks from the sound source and
// 30 pictures a second from the picture source (a grey, slightly noisy 640 x 360 luma plane),
// both stamped on one clock. At each clap the hands flash bright in one spot of the picture
// and fade; the sound has a short burst over a quiet hiss.
class ClapCheck {
 public:
  // Claps at these picture times; the sound of each comes `soundLagSeconds` later.
  std::vector<double> clapTimes{2.0, 4.5, 7.0};
  double soundLagSeconds = 0;
  bool clapsHeard = true;
  bool clapsSeen = true;

  ClapResult run() const {
    constexpr double start = 1000;  // host clock seconds
    ClapAnalyzer analyzer;
    std::uint32_t random = 1;
    const auto noise = [&random] {
      random = random * 1664525u + 1013904223u;
      return int(random >> 29);  // 0 ... 7
    };
    for (int block = 0; block < 1200; ++block) {
      std::vector<float> samples(960);
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(noise() - 3.5) * 0.0005f;
      for (const double clap : clapTimes) {
        const double burst = clap + soundLagSeconds - block * 0.01;
        if (!clapsHeard || burst < 0 || burst >= 0.01) continue;
        // 2 ms of decaying burst in both channels, cut at the end of the block.
        for (std::size_t frame = std::size_t(std::lround(burst * 48000)), k = 0;
             frame < 480 && k < 96; ++frame, ++k) {
          samples[2 * frame] = samples[2 * frame + 1] = 0.7f * float(std::exp(-double(k) / 30));
        }
      }
      analyzer.hear(samples, 2, start + block * 0.01);
    }

    std::vector<std::uint8_t> previous;
    for (int frame = 0; frame < 360; ++frame) {
      const double at = frame / 30.0;
      std::vector<std::uint8_t> luma(640 * 360);
      for (auto& y : luma) y = std::uint8_t(110 + noise());
      double brightness = 0;
      for (const double clap : clapTimes) {
        const double since = at - clap;
        if (clapsSeen && since > -1e-9 && since < 0.5) brightness = 120 * (1 - since * 2);
      }
      for (int y = 200; y < 240; ++y) {
        for (int x = 300; x < 340; ++x) luma[std::size_t(y * 640 + x)] += std::uint8_t(brightness);
      }
      std::vector<std::uint8_t> grid = SoundKit::ClapPicture::grid(luma, 640, 360, 640, 1);
      if (!previous.empty()) {
        analyzer.see(SoundKit::ClapPicture::motion(previous, grid), start + at);
      }
      previous = std::move(grid);
    }
    return analyzer.result();
  }
};

TEST(ClapAnalyzer, MeasuresTheOffsetFromSoundAndPicture) {
  ClapCheck soundLate;
  soundLate.soundLagSeconds = 0.12;
  EXPECT_EQ(soundLate.run(), ClapResult::measured(120));
  EXPECT_EQ(soundLate.run().delayMs(), -120);

  ClapCheck soundEarly;
  soundEarly.soundLagSeconds = -0.07;
  EXPECT_EQ(soundEarly.run(), ClapResult::measured(-70));
  EXPECT_EQ(soundEarly.run().delayMs(), 70);

  ClapCheck together;
  EXPECT_EQ(together.run(), ClapResult::measured(0));

  ClapCheck silent;
  silent.clapsHeard = false;
  EXPECT_EQ(silent.run(), ClapResult::notHeard());

  ClapCheck outOfView;
  outOfView.clapsSeen = false;
  EXPECT_EQ(outOfView.run(), ClapResult::notSeen());
}

TEST(ClapResult, RoundsTheOffsetAndLimitsTheDelay) {
  struct Case {
    int offsetMs, roundedMs, delayMs;
  };
  for (const Case c : {Case{100, 100, -100}, Case{95, 100, -100}, Case{-95, -100, 100},
                       Case{94, 90, -90}, Case{5, 10, -10}, Case{-5, -10, 10}, Case{0, 0, 0},
                       Case{199, 200, -200}, Case{1234, 1230, -200}, Case{-1500, -1500, 1000},
                       Case{-996, -1000, 1000}, Case{-994, -990, 990}}) {
    const ClapResult result = ClapResult::measured(c.offsetMs);
    EXPECT_EQ(result.roundedMs(), c.roundedMs) << c.offsetMs;
    EXPECT_EQ(result.delayMs(), c.delayMs) << c.offsetMs;
  }
  for (const ClapResult other :
       {ClapResult::notHeard(), ClapResult::notSeen(), ClapResult::disagreed()}) {
    EXPECT_EQ(other.roundedMs(), std::nullopt) << other;
    EXPECT_EQ(other.delayMs(), std::nullopt) << other;
  }
}

TEST(ClapAnalyzerDeathTest, TimesAndScoresAreFinite) {
  ClapAnalyzer analyzer;
  const std::vector<float> samples(96, 0.0f);
  EXPECT_DEATH(analyzer.hear(samples, 2, NAN), "finite");
  EXPECT_DEATH(analyzer.see(3, INFINITY), "finite");
  EXPECT_DEATH(analyzer.see(NAN, 1), "finite");
}

}  // namespace
