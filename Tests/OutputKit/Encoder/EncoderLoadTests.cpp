/*
 * Hands pictures to an `EncoderLoad` and checks how many it counts as encoded and as dropped. Two
 * of the tests hold the encoder inside a hook that waits on a shared future, so the handed
 * pictures pile up in a known way. Such a test must set the promise before it calls `finish`,
 * which returns only when the waiting pictures are done. The counts are then compared as a whole.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <vector>

#include "OutputKit/Encoder/EncoderLoad.h"
#include "StreamDecoding.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using OutputKit::EncoderLoad;
using OutputKit::OutputSize;
using Platform::MediaTime;

StreamBase::VideoFrame frame(const Platform::PixelBuffer::Ref& picture, std::int64_t number) {
  return {picture, MediaTime::make(number, 30)};
}

TEST(EncoderLoadTests, CountsNothingBeforeAnyPicture) {
  EncoderLoad load(OutputSize::p1080);
  EXPECT_EQ(load.status(), EncoderLoad::Counts{});
  load.finish();
  EXPECT_EQ(load.status(), (EncoderLoad::Counts{0, 0, false}));
  EXPECT_EQ(EncoderLoad::waitLimit(), 12);
}

// The encoder is held inside its first picture until the test lets it go, so the pictures
// handed over meanwhile are waiting.
TEST(EncoderLoadTests, APictureBeyondTheWaitLimitIsDroppedAndNeverEncoded) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  EncoderLoad load(OutputSize::p720, {[released] { released.wait(); }, {}});
  // With the limit at 12 this makes 14 pictures. The one held inside the encoder counts against
  // the limit as well, so 12 find room and 2 are dropped.
  const int handed = EncoderLoad::waitLimit() + 2;
  const auto pictures = OutputKitTests::movingPictures(handed, 1280, 720);

  // The pictures are made before this first reading, so their buffers stay out of the difference.
  // What is measured is the handing over alone: 14 pictures, dropped ones included, and one sound
  // block.
  const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
  for (int n = 0; n < handed; ++n) load.video(frame(pictures[n], n));
  load.audio(StreamBase::AudioBlock::silence(MediaTime::make(0, 100)));
  const TestSupport::ThreadAllocations during =
      TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  EXPECT_EQ(load.status().dropped, 2);
  EXPECT_EQ(load.status().encoded, 0);

  release.set_value();
  load.finish();
  const EncoderLoad::Counts counts = load.status();
  EXPECT_EQ(counts, (EncoderLoad::Counts{EncoderLoad::waitLimit(), 2, false}));
  // The counts are final once `finish` has returned.
  EXPECT_EQ(load.status(), counts);

  // Room again: the next picture makes a new encoder and is encoded.
  load.video(frame(pictures[0], handed));
  load.finish();
  EXPECT_EQ(load.status(), (EncoderLoad::Counts{EncoderLoad::waitLimit() + 1, 2, false}));
}

// A picture the encoder answers without a packet counts neither way, and no longer waits.
TEST(EncoderLoadTests, APictureAnsweredWithoutAPacketIsNeitherEncodedNorDropped) {
  EncoderLoad load(OutputSize::p720);
  const auto unusable = Platform::PixelBuffer::make(1280, 720, Platform::PixelFormat::bgra);
  // Finishing after each picture means it has been answered before the next one comes, so the zero
  // counts can't come from pictures still waiting.
  for (int n = 0; n < 4; ++n) {
    load.video(frame(unusable, n));
    load.finish();
  }
  EXPECT_EQ(load.status(), (EncoderLoad::Counts{0, 0, false}));
  load.video(frame(OutputKitTests::movingPictures(1, 1280, 720).front(), 4));
  load.finish();
  EXPECT_EQ(load.status(), (EncoderLoad::Counts{1, 0, false}));
}

TEST(EncoderLoadTests, APictureLargerThanTheSizeIsEncodedAtTheSizeWithItsRate) {
  // The second hook writes these two through references. They are declared before `load` so that
  // they outlive it, and are read only after `finish`.
  std::optional<StreamBase::CanvasSize> size;
  std::int64_t bitRate = 0;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  EncoderLoad load(OutputSize::p720, {[released] { released.wait(); },
                                      [&](const OutputKit::VideoEncoder& encoder) {
                                        size = encoder.size();
                                        bitRate = encoder.bitRate();
                                      }});
  const auto pictures = OutputKitTests::movingPictures(3, 1920, 1080);
  for (int n = 0; n < 3; ++n) load.video(frame(pictures[n], n));
  release.set_value();
  load.finish();
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, (StreamBase::CanvasSize{1280, 720}));
  EXPECT_EQ(bitRate, OutputSize::p720.bitRate());
  EXPECT_EQ(load.status(), (EncoderLoad::Counts{3, 0, false}));
}

}  // namespace
