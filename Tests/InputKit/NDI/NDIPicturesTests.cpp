/*
 * Checks the pool that received pictures are copied into: first the buffer it gives and its limit,
 * then what a picture costs in allocations. The second test walks one picture's path by hand on
 * its own thread, from capture through copy, black check and stamp to release. A buffer is free
 * for reuse only when its last reference goes, so both tests steer the pool by the references they
 * keep.
 */
#include "InputKit/Adapters/NDI/NDIPictures.h"

#include <gtest/gtest.h>

#include <vector>

#include "InputKit/Adapters/NDI/NDIClock.h"
#include "InputKit/Adapters/NDI/NDIPixels.h"
#include "InputKit/Contract/Pictures.h"
#include "InputKit/Contract/StampOrder.h"
#include "NDIFixture.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using InputKit::NDIArrival;
using InputKit::NDIPictures;

TEST(NDIPictures, APictureIsCopiedIntoATaggedBufferOfItsSize) {
  NDIPictures pictures;
  // Rows are 16 bytes, of which three pixels use 12. The same bytes later serve a picture four
  // pixels wide, which fills the row.
  const std::vector<std::uint8_t> bytes = InputKitTesting::picture(3, 2, 16, {10, 20, 30, 255});
  const NDIArrival::Video video{bytes.data(), 3, 2, 16, true, std::nullopt};
  const Platform::PixelBuffer::Ref buffer = pictures.take(video, false);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->width(), 3);
  EXPECT_EQ(buffer->height(), 2);
  EXPECT_EQ(buffer->format(), Platform::PixelFormat::bgra);
  EXPECT_EQ(buffer->colourTags(), InputKit::Pictures::tags);
  // The pool holds the minimum and no more at once.
  std::vector<Platform::PixelBuffer::Ref> held = {buffer};
  // Counts from 1 because the buffer taken above already uses one place.
  for (int i = 1; i < NDIPictures::minimum; ++i) held.push_back(pictures.take(video, false));
  EXPECT_NE(held.back(), nullptr);
  // With every buffer still referenced, take gives null and does not grow the pool.
  EXPECT_EQ(pictures.take(video, false), nullptr);
  // Another size gets a pool of its own.
  const NDIArrival::Video wider{bytes.data(), 4, 2, 16, true, std::nullopt};
  EXPECT_NE(pictures.take(wider, false), nullptr);
}

// What the receive thread does for one picture, from the capture to the stamp, over the
// stand-in runtime: with a warm pool only the bridge's two frame descriptions are allocated.
TEST(NDIPictures, AWarmPictureAllocatesNothingBeyondTheBridgesTwoDescriptions) {
  InputKitTesting::NDIInputFixture network("complete");
  // The fixture makes no input here; the test opens a receiver through the bridge and captures
  // from it directly.
  void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
  ASSERT_NE(receiver, nullptr);
  constexpr int warm = 8;
  constexpr int measured = 24;
  // All frames are queued before the counting starts, so making them is not measured.
  for (int i = 0; i < warm + measured; ++i) {
    network.fake.queuePicture(320, 180, 320 * 4, NDI_BRIDGE_FOURCC_BGRA,
                              InputKitTesting::picture(320, 180, 320 * 4, {1, 2, 3, 200}),
                              10'000'000 + i * 333'667);
  }
  NDIPictures pictures;
  InputKit::NDIClock clock;
  InputKit::StampOrder order;
  std::vector<Platform::PixelBuffer::Ref> kept(2);  // what the frame store keeps of an input
  TestSupport::ThreadAllocations before;
  for (int i = 0; i < warm + measured; ++i) {
    // The count starts before picture 8 is captured, which leaves 24 measured pictures.
    if (i == warm) before = TestSupport::ThreadAllocations::current();
    ndi_frame frame{};
    const std::int32_t kind = ndi_recv_next(receiver, 0, &frame);
    ASSERT_EQ(kind, ndi_frame_video);
    const std::optional<NDIArrival> arrival = NDIArrival::from(kind, frame);
    ASSERT_TRUE(arrival);
    const auto& video = std::get<NDIArrival::Video>(arrival->value);
    Platform::PixelBuffer::Ref buffer = pictures.take(video, false);
    ASSERT_NE(buffer, nullptr);
    // The colours are dark, but alpha 200 is too see-through to count as black.
    EXPECT_FALSE(InputKit::NDIPixels::isBlack(video.pixels, 320 * 4, 320, 180, true));
    const double at = clock.stamp(video.timestamp, 2000 + i / 30.0, 0);
    (void)order.stamp(Platform::MediaTime::make(std::llround(at * 1e9), 1'000'000'000));
    // Replaces the buffer of two pictures earlier, which frees it for reuse; if they were all
    // kept, the pool would run out.
    kept[static_cast<std::size_t>(i % 2)] = std::move(buffer);
    // Comes last because the copy and the black check read the frame's pixels.
    ndi_recv_release(receiver, kind, &frame);
  }
  const TestSupport::ThreadAllocations made =
      TestSupport::ThreadAllocations::current().since(before);
  // Two for each of 24 pictures is 48, and as many releases, so nothing piles up.
  EXPECT_EQ(made.allocations, 2 * measured);
  EXPECT_EQ(made.releases, 2 * measured);
  ndi_recv_close(receiver);
}

}  // namespace
