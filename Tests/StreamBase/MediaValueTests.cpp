/*
 * Checks the sound and picture values handed to sinks: the fixed size of an audio block, how
 * blocks compare, how a frame gets its dimensions, and that a program sink can be used where only
 * sound is wanted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StreamBase/AudioBlock.h"
#include "StreamBase/ProgramSink.h"
#include "StreamBase/VideoFrame.h"

namespace {

using Platform::MediaTime;
using Platform::PixelBuffer;
using StreamBase::AudioBlock;
using StreamBase::VideoFrame;

TEST(AudioBlock, IsTenMillisecondsOfStereo) {
  EXPECT_EQ(AudioBlock::sampleCount, 960u);
  // With two samples to a stereo frame, 960 samples are 480 frames; a hundred such blocks fill one
  // second at 48,000 frames a second.
  EXPECT_EQ(AudioBlock::frames * 100, AudioBlock::sampleRate);
  EXPECT_EQ(AudioBlock::cadence, StreamBase::FrameCadence(100, 1));
  const MediaTime at = MediaTime::make(42, 1'000'000'000);
  const std::vector<float> zeros(960, 0.0f);
  EXPECT_EQ(AudioBlock(zeros, at), AudioBlock::silence(at));
}

TEST(AudioBlock, ComparesSamplesAndTimes) {
  const MediaTime at = MediaTime::make(1, 2);
  AudioBlock::Samples samples{};
  samples[3] = 0.25f;
  // 1/2 and 2/4 are the same moment in different timescales, so times compare by value and not
  // field by field.
  EXPECT_EQ(AudioBlock(samples, at), AudioBlock(samples, MediaTime::make(2, 4)));
  EXPECT_NE(AudioBlock(samples, at), AudioBlock::silence(at));
  EXPECT_NE(AudioBlock(samples, at), AudioBlock(samples, MediaTime::make(1, 3)));
  // NaN is unequal to itself, so a block holding one does not even equal a block built from the
  // same samples. Comparing the bytes instead would call them equal.
  samples[7] = std::nanf("");
  EXPECT_NE(AudioBlock(samples, at), AudioBlock(samples, at));
}

TEST(AudioBlockDeathTest, NoOtherLengthIsABlock) {
  const MediaTime at = MediaTime::make(0, 1);
  // One sample too few and one too many. A vector's length is known only at run time, so the
  // constructor has to check it and ends the process on a mismatch.
  EXPECT_DEATH(AudioBlock(std::vector<float>(959), at), "exactly 960");
  EXPECT_DEATH(AudioBlock(std::vector<float>(961), at), "exactly 960");
}

TEST(VideoFrame, TakesItsSizeFromItsPixelsInEitherFormat) {
  const auto picture = PixelBuffer::make(640, 360, VideoFrame::pictureFormat);
  // Odd dimensions show that the size is the one asked for, not rounded to an even number or taken
  // from padded rows.
  const auto withAlpha = PixelBuffer::make(33, 17, VideoFrame::alphaFormat);
  const VideoFrame frame{picture, MediaTime::make(1, 30)};
  const VideoFrame graphic{withAlpha, MediaTime::make(1, 30)};
  EXPECT_EQ(frame.width(), 640);
  EXPECT_EQ(frame.height(), 360);
  EXPECT_EQ(graphic.width(), 33);
  EXPECT_EQ(graphic.height(), 17);
  // Copying a frame shares its picture.
  const VideoFrame copy = frame;
  EXPECT_EQ(copy.pixels.get(), picture.get());
}

// A program sink receives sound through the sound-sink interface it refines.
class RecordingSink final : public StreamBase::ProgramSink {
 public:
  void audio(const AudioBlock& block) override { blocks.push_back(block.time); }
  void video(const VideoFrame& frame) override { frames.push_back(frame.time); }
  std::vector<MediaTime> blocks;
  std::vector<MediaTime> frames;
};

TEST(ProgramSink, IsAlsoASoundSink) {
  RecordingSink sink;
  // This binding compiles only because ProgramSink derives publicly from AudioSink; the call
  // through it must reach the override in RecordingSink.
  StreamBase::AudioSink& soundOnly = sink;
  soundOnly.audio(AudioBlock::silence(MediaTime::make(1, 100)));
  sink.video(
      VideoFrame{PixelBuffer::make(2, 2, VideoFrame::pictureFormat), MediaTime::make(1, 30)});
  EXPECT_EQ(sink.blocks.size(), 1u);
  EXPECT_EQ(sink.frames.size(), 1u);
}

}  // namespace
