#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SoundKit/Measure/SourceMeter.h"
#include "StreamBase/AudioBlock.h"

namespace {

using SoundKit::SourceMeter;
using StreamBase::AudioBlock;

AudioBlock::Samples filled(float value) {
  AudioBlock::Samples samples{};
  samples.fill(value);
  return samples;
}

// Block `index` of a stereo tone whose peak lies at `dbfs`.
AudioBlock::Samples tone(double hertz, double dbfs, int index) {
  AudioBlock::Samples samples{};
  const double peak = std::pow(10.0, dbfs / 20);
  for (int i = 0; i < AudioBlock::frames; ++i) {
    const double t = double(index * AudioBlock::frames + i) / AudioBlock::sampleRate;
    const auto value = float(peak * std::sin(2 * std::numbers::pi * hertz * t));
    samples[std::size_t(2 * i)] = value;
    samples[std::size_t(2 * i + 1)] = value;
  }
  return samples;
}

TEST(SourceMeter, PeakLevelFallsTwentyDecibelsASecond) {
  SourceMeter meter;
  EXPECT_EQ(meter.level(), 0);
  AudioBlock::Samples click{};
  click[501] = -1.0f;
  meter.take(click);
  EXPECT_EQ(meter.level(), 1.0f);
  meter.take(filled(0));
  EXPECT_NEAR(meter.level(), 0.977237, 1e-6);
  for (int i = 1; i < 100; ++i) meter.take(filled(0));
  EXPECT_NEAR(meter.level(), 0.1, 1e-3);
  // A louder peak shows at once.
  meter.take(filled(0.5f));
  EXPECT_EQ(meter.level(), 0.5f);
}

TEST(SourceMeter, CountsBlocksInARowWithoutSignal) {
  SourceMeter meter;
  for (int i = 0; i < 5; ++i) meter.take(filled(0.00316f));  // about -50 dBFS is no signal
  EXPECT_EQ(meter.quietBlocks(), 5);
  meter.take(filled(-0.0032f));
  EXPECT_EQ(meter.quietBlocks(), 0);
  meter.take(filled(0));
  EXPECT_EQ(meter.quietBlocks(), 1);
}

TEST(SourceMeter, HearsSpeechAfterASecondOfVoiceBandSound) {
  SourceMeter tone1k;
  for (int i = 0; i < 99; ++i) tone1k.take(tone(1000, -20, i));
  EXPECT_FALSE(tone1k.heardSpeech());
  tone1k.take(tone(1000, -20, 99));
  EXPECT_TRUE(tone1k.heardSpeech());
  // It latches, while the level and the quiet count go on.
  for (int i = 0; i < 300; ++i) tone1k.take(filled(0));
  EXPECT_TRUE(tone1k.heardSpeech());
  EXPECT_EQ(tone1k.quietBlocks(), 300);

  // A hum of the same level is removed by the voice band; so is sound too quiet to be speech.
  SourceMeter hum;
  SourceMeter whisper;
  for (int i = 0; i < 1000; ++i) {
    hum.take(tone(60, -20, i));
    whisper.take(tone(1000, -50, i));
  }
  EXPECT_FALSE(hum.heardSpeech());
  EXPECT_FALSE(whisper.heardSpeech());
}

TEST(SourceMeter, PausesTakeBackHalfAsMuchAsVoiceGives) {
  SourceMeter meter;
  int block = 0;
  for (int i = 0; i < 60; ++i) meter.take(tone(1000, -20, block++));
  // A hum between the words: it rings nothing into the voice band (silence right after the
  // tone would, for a block). The score falls to 60 - 10 = 50.
  for (int i = 0; i < 20; ++i) meter.take(tone(60, -20, block++));
  for (int i = 0; i < 49; ++i) meter.take(tone(1000, -20, block++));
  EXPECT_FALSE(meter.heardSpeech());
  meter.take(tone(1000, -20, block++));
  EXPECT_TRUE(meter.heardSpeech());
}

}  // namespace
