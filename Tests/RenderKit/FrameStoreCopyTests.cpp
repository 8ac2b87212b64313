#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FrameStoreTestSupport.h"
#include "Platform/Media/PixelBufferPool.h"
#include "RenderKit/Frames/FrameStore.h"

namespace {

using FrameStoreTesting::at;
using FrameStoreTesting::frame;
using FrameStoreTesting::markOf;
using Platform::ColourTags;
using Platform::PixelBuffer;
using RenderKit::FrameStore;
using StreamBase::InputKey;
using StreamBase::SourceID;
using StreamBase::VideoFrame;

constexpr double fps = 30;

double timeOf(int k) { return 5.0 + k / fps; }

// A time a third of a frame into frame k, where the choice is frame k without the lane's say.
Platform::MediaTime within(int k) { return at(timeOf(k) + 0.3 / fps); }

class FrameStoreCopyTest : public testing::Test {
 protected:
  // Delivers frame k from the source's own buffer and watches that buffer.
  void arrive(int k, ColourTags tags = ColourTags::bt709()) {
    const VideoFrame delivered = frame(timeOf(k), static_cast<std::uint8_t>(k), tags);
    const auto& chroma = delivered.pixels->plane(1);
    chroma.data[chroma.bytesPerRow * static_cast<std::size_t>(chroma.rows) - 1] =
        static_cast<std::uint8_t>(k);
    sources.push_back(delivered.pixels);
    store.video(delivered, key);
  }

  // Source buffers the store still holds.
  int sourcesHeld() const {
    int held = 0;
    for (const auto& source : sources) held += source.expired() ? 0 : 1;
    return held;
  }

  FrameStore store;
  InputKey key{SourceID("camera"), 2};
  // Watched, not held: a buffer the store lets go of while another holds it is kept by the
  // store until that holder is done.
  std::vector<std::weak_ptr<PixelBuffer>> sources;
};

TEST_F(FrameStoreCopyTest, TheThirdSourceFrameMakesTheFirstCopyAndTheTwoNewestStay) {
  ColourTags partial = ColourTags::bt709();
  partial.matrix.reset();
  arrive(0, partial);
  arrive(1, partial);
  EXPECT_EQ(sourcesHeld(), 2);
  arrive(2, partial);
  EXPECT_TRUE(sources[0].expired()) << "the first frame now lives in the store's copy";
  EXPECT_EQ(sourcesHeld(), 2);

  const auto copy = store.picture(key, within(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, sources[0].lock());
  EXPECT_EQ(markOf(copy), 0);
  const auto& chroma = copy->plane(1);
  EXPECT_EQ(chroma.data[chroma.bytesPerRow * static_cast<std::size_t>(chroma.rows) - 1], 0)
      << "every plane is copied";
  EXPECT_EQ(copy->colourTags(), partial) << "the tags travel with the copy";

  for (int k = 3; k < 60; ++k) {
    arrive(k);
    ASSERT_EQ(sourcesHeld(), 2) << "after frame " << k;
    ASSERT_EQ(markOf(store.picture(key, within(k - 2))), k - 2);
  }
}

// Also while a reader holds the frame before the newest from one arrival to the next, as the
// render thread holds what it drew: the buffer the store lets go of meanwhile, the one the
// reader holds, goes back to the source when the reader is done with it.
TEST_F(FrameStoreCopyTest, ASourceWithThreeBuffersIsNeverStarved) {
  for (const bool reading : {false, true}) {
    SCOPED_TRACE(reading ? "a reader holds a frame" : "no reader");
    FrameStore fresh;
    const Platform::PixelBufferPool device(16, 8, Platform::PixelFormat::yuv420VideoRange, 3);
    PixelBuffer::Ref drawn;
    for (int k = 0; k < 300; ++k) {
      auto pixels = device.take();
      ASSERT_NE(pixels, nullptr) << "frame " << k;
      pixels->setColourTags(ColourTags::bt709());
      pixels->plane(0).data[0] = static_cast<std::uint8_t>(k);
      fresh.video(VideoFrame{std::move(pixels), at(timeOf(k))}, key);
      if (reading && k > 0) drawn = fresh.picture(key, within(k - 1));
    }
    EXPECT_EQ(markOf(fresh.picture(key, within(295))), 295 % 256);
  }
}

TEST_F(FrameStoreCopyTest, WithItsPoolExhaustedTheStoreShowsSourceFramesAndRecovers) {
  // Hold every copy the store makes until all twelve buffers of its pool are in use.
  std::vector<PixelBuffer::Ref> holders;
  for (int k = 0; k < 14; ++k) {
    arrive(k);
    if (k >= 2) holders.push_back(store.picture(key, within(k - 2)));
  }
  ASSERT_EQ(holders.size(), 12u);
  for (const auto& held : holders) EXPECT_EQ(markOf(held), (&held - holders.data()));
  EXPECT_EQ(sourcesHeld(), 2);

  arrive(14);
  arrive(15);
  EXPECT_EQ(sourcesHeld(), 4) << "no buffer for copies of frames 12 and 13";
  EXPECT_EQ(store.picture(key, within(12)), sources[12].lock())
      << "an uncopied frame is still shown";

  holders.clear();
  arrive(16);
  EXPECT_EQ(sourcesHeld(), 2) << "the whole backlog is copied as soon as buffers are back";
  EXPECT_EQ(markOf(store.picture(key, within(13))), 13);
  EXPECT_NE(store.picture(key, within(13)), sources[13].lock());
  for (int k = 17; k < 30; ++k) arrive(k);
  EXPECT_EQ(sourcesHeld(), 2);
  EXPECT_EQ(markOf(store.picture(key, within(27))), 27);
}

TEST_F(FrameStoreCopyTest, ASourceThatChangesSizeGetsAPoolOfItsNewSize) {
  for (int k = 0; k < 6; ++k) arrive(k);
  for (int k = 6; k < 12; ++k) {
    auto pixels = PixelBuffer::make(32, 18, Platform::PixelFormat::yuv420VideoRange);
    pixels->plane(0).data[0] = static_cast<std::uint8_t>(k);
    sources.push_back(pixels);
    store.video(VideoFrame{pixels, at(timeOf(k))}, key);
  }
  EXPECT_EQ(sourcesHeld(), 2);
  const auto copy = store.picture(key, within(9));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(markOf(copy), 9);
  EXPECT_EQ(copy->width(), 32);
  EXPECT_EQ(copy->height(), 18);
}

TEST_F(FrameStoreCopyTest, InputsAndReadersOnTheirOwnThreadsShareTheStore) {
  const InputKey second{SourceID("screen"), 1};
  std::atomic<bool> done{false};
  const auto feedInput = [&](const InputKey& input, double offset) {
    for (int k = 0; k < 400; ++k) {
      store.video(frame(offset + k / fps, static_cast<std::uint8_t>(k)), input);
    }
  };
  std::thread render([&] {
    int round = 0;
    while (!done.load()) {
      const auto time = at(5.0 + (round++ % 400) / fps);
      for (const InputKey& input : {key, second}) {
        (void)store.blankLevel(input, time);
        if (store.hasPicture(input, time)) (void)store.picture(input, time);
      }
      store.noteDrawn(time);
    }
  });
  std::thread control([&] {
    int round = 0;
    while (!done.load()) {
      (void)store.rate(key);
      (void)store.pictureSize(second);
      (void)store.lateArrivals();
      (void)store.offColour();
      if (++round % 50 == 0) store.forget(second);
      store.blank(round % 2 == 0, key, at(5.0 + round * 0.01));
    }
  });
  std::thread first([&] { feedInput(key, 5.0); });
  std::thread other([&] { feedInput(second, 5.001); });
  first.join();
  other.join();
  done.store(true);
  render.join();
  control.join();
  EXPECT_EQ(markOf(store.picture(key, std::nullopt)), 399 % 256);
}

}  // namespace
