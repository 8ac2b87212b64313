#include "NDIBridge/NDIBridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "NDIBridge/NDILibrary.h"

namespace {

using NDIBridgeTesting::FakeNdiRuntime;

// The bridge over the complete stand-in runtime, loaded once for this whole program.
class NDIBridgeTest : public testing::Test {
 protected:
  static const char* loaded() {
    ndi_set_bundled_dir(FakeNdiRuntime::folder("complete").c_str());
    return ndi_load();
  }

  // `loaded()` has to run before `fake` is built, because the controls attach only to a library
  // that is already in the process. The destructor's body runs before `fake` is destroyed, so its
  // reset still goes through an open handle.
  NDIBridgeTest() : fake(loaded()) { fake.reset(); }
  ~NDIBridgeTest() override { fake.reset(); }

  // The names `ndi_sources` writes into `capacity` slots, and its count.
  std::vector<std::string> listed(std::int32_t capacity, std::int32_t wait) {
    // Filled with 'x' so that a terminator the bridge failed to write shows up: the last byte of a
    // used slot must be zero even after a short name.
    std::vector<char> slots(static_cast<std::size_t>(capacity) * NDI_BRIDGE_NAME_BYTES, 'x');
    const std::int32_t count = ndi_sources(slots.data(), capacity, wait);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) {
      const char* slot = slots.data() + static_cast<std::ptrdiff_t>(i) * NDI_BRIDGE_NAME_BYTES;
      EXPECT_EQ(slot[NDI_BRIDGE_NAME_BYTES - 1], '\0');
      names.emplace_back(slot);
    }
    return names;
  }

  const FakeNdiRuntime fake;
};

// Compares raw bytes rather than fields, so a single leftover byte anywhere in the record counts.
bool allZero(const ndi_frame& frame) {
  const ndi_frame zero{};
  return std::memcmp(&frame, &zero, sizeof frame) == 0;
}

TEST_F(NDIBridgeTest, LoadingAgainGivesTheSamePath) {
  const char* first = ndi_load();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first), FakeNdiRuntime::folder("complete") + "/libndi.so.6");
  // Compares the pointers, not the text: a repeated load hands back the very same string.
  EXPECT_EQ(ndi_load(), first);
}

TEST_F(NDIBridgeTest, SourcesAreListedInOrderNamelessOnesSkippedLongNamesCut) {
  fake.addNamed("HALL-PC (Cam 1)");
  // A source with a null name; it must neither appear in the list nor use up a slot.
  fake.addSource(nullptr, 0, 0);
  // A name of 300 bytes with no terminator: the bridge reads no further than a slot holds.
  const std::string unterminated(300, 'n');
  fake.addSource(unterminated.data(), 300, 0);
  fake.addNamed("MIXER (Program)");
  EXPECT_EQ(listed(8, 0), (std::vector<std::string>{"HALL-PC (Cam 1)", std::string(255, 'n'),
                                                    "MIXER (Program)"}));
  // With two slots the nameless source between the two names costs nothing: the cut name still
  // gets slot 1, and "MIXER (Program)" is the one left out.
  EXPECT_EQ(listed(2, 0), (std::vector<std::string>{"HALL-PC (Cam 1)", std::string(255, 'n')}));
}

TEST_F(NDIBridgeTest, SeventySourcesFillSixtyFourSlots) {
  for (int i = 0; i < 70; ++i) fake.addNamed("Source " + std::to_string(i));
  const std::vector<std::string> names = listed(64, 0);
  // Fatal on a mismatch, since `front()` and `back()` need a non-empty list. The first 64 sources
  // are kept in order and the last six are dropped.
  ASSERT_EQ(names.size(), 64u);
  EXPECT_EQ(names.front(), "Source 0");
  EXPECT_EQ(names.back(), "Source 63");
}

TEST_F(NDIBridgeTest, OnlyAPositiveWaitWaitsForSources) {
  struct Case {
    std::int32_t wait;
    std::int32_t waits;
    std::uint32_t lastWait;
  };
  // The runtime's counter runs on across the rows, so their order matters: waits of 0 and -5 leave
  // it at 0, 1000 raises it to 1, and 1 raises it to 2.
  for (const Case& c : {Case{0, 0, 0}, Case{-5, 0, 0}, Case{1000, 1, 1000}, Case{1, 2, 1}}) {
    (void)listed(4, c.wait);
    EXPECT_EQ(fake.waits(), c.waits) << c.wait;
    EXPECT_EQ(fake.lastWait(), c.lastWait) << c.wait;
  }
  char slot[NDI_BRIDGE_NAME_BYTES];
  // No room for a name, or no buffer at all, gives a count of 0.
  EXPECT_EQ(ndi_sources(slot, 0, 0), 0);
  EXPECT_EQ(ndi_sources(nullptr, 4, 0), 0);
}

TEST_F(NDIBridgeTest, AReceiverAsksForTheWholeProgressivePictureUnderOurName) {
  void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
  ASSERT_NE(receiver, nullptr);
  fake_ndi_receiver_settings settings{};
  fake.lastReceiver(&settings);
  EXPECT_STREQ(settings.source, "HALL-PC (Cam 1)");
  EXPECT_EQ(settings.has_url, 0);
  EXPECT_EQ(settings.color_format, 0);
  EXPECT_EQ(settings.bandwidth, 100);
  EXPECT_EQ(settings.allow_video_fields, 0);
  EXPECT_STREQ(settings.name, "Tessary");
  fake.setConnections(3);
  EXPECT_EQ(ndi_recv_connections(receiver), 3);
  // Without a receiver the answer is -1, which cannot be taken for a receiver with 0 connections.
  EXPECT_EQ(ndi_recv_connections(nullptr), -1);
  ndi_recv_close(receiver);
  // Closing null does nothing, so the count of destroyed receivers stays at 1.
  ndi_recv_close(nullptr);
  EXPECT_EQ(fake.receiversDestroyed(), 1);

  // When the runtime refuses to make a receiver, opening reports it as null.
  fake.refuseReceivers(1);
  EXPECT_EQ(ndi_recv_open("HALL-PC (Cam 1)"), nullptr);
  EXPECT_EQ(ndi_recv_open(nullptr), nullptr);
}

TEST_F(NDIBridgeTest, APictureIsDescribedUntilItIsGivenBackOnce) {
  void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
  // 32 bytes, twice what the layout needs: two rows with a stride of 8 take 16. Byte 15, read
  // below, is therefore the last one of the second row (1 * 8 + 7).
  const std::vector<std::uint8_t> bytes(2 * 2 * 8, 7);
  fake.queuePicture(2, 2, 8, NDI_BRIDGE_FOURCC_BGRA, bytes, 123'456);
  ndi_frame frame{};
  ASSERT_EQ(ndi_recv_next(receiver, 100, &frame), ndi_frame_video);
  EXPECT_EQ(fake.lastCaptureTimeout(), 100u);
  ASSERT_NE(frame.video, nullptr);
  EXPECT_EQ(frame.video[15], 7);
  EXPECT_EQ(frame.width, 2);
  EXPECT_EQ(frame.height, 2);
  EXPECT_EQ(frame.stride, 8);
  EXPECT_EQ(frame.fourcc, NDI_BRIDGE_FOURCC_BGRA);
  EXPECT_EQ(frame.timestamp, 123'456);
  // The sound fields of a picture record stay null or zero.
  EXPECT_EQ(frame.audio, nullptr);
  EXPECT_EQ(frame.channels, 0);
  EXPECT_NE(frame.opaque, nullptr);
  ndi_recv_release(receiver, ndi_frame_video, &frame);
  EXPECT_EQ(frame.opaque, nullptr);
  // The first release cleared `opaque`, so this one finds nothing to give back and the library's
  // count of video frees stays at 1.
  ndi_recv_release(receiver, ndi_frame_video, &frame);
  EXPECT_EQ(fake.videoFrees(), 1);
  EXPECT_EQ(fake.audioFrees(), 0);
  ndi_recv_close(receiver);
}

TEST_F(NDIBridgeTest, SoundIsDescribedWithItsPlanarLayout) {
  void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
  // Planar order: the first channel is 0.25, 0.5 and the second -0.25, -0.5. The channel stride of
  // 8 bytes is two floats, so the second channel starts at `audio[2]`.
  const std::vector<float> samples = {0.25f, 0.5f, -0.25f, -0.5f};
  fake.queueAudio(48'000, 2, 2, 8, samples.data(), samples.size() * sizeof(float), INT64_MAX);
  ndi_frame frame{};
  ASSERT_EQ(ndi_recv_next(receiver, 0, &frame), ndi_frame_audio);
  ASSERT_NE(frame.audio, nullptr);
  EXPECT_EQ(frame.audio[2], -0.25f);
  EXPECT_EQ(frame.sample_rate, 48'000);
  EXPECT_EQ(frame.channels, 2);
  EXPECT_EQ(frame.samples, 2);
  EXPECT_EQ(frame.channel_stride, 8);
  EXPECT_EQ(frame.timestamp, INT64_MAX);
  EXPECT_EQ(frame.video, nullptr);
  EXPECT_EQ(frame.width, 0);
  // Given back as what it is not, it reaches neither of the library's frees; it is still freed
  // once (the address sanitizer would see a second free or a leak).
  ndi_recv_release(receiver, ndi_frame_none, &frame);
  EXPECT_EQ(frame.opaque, nullptr);
  EXPECT_EQ(fake.audioFrees(), 0);
  ndi_recv_close(receiver);
}

TEST_F(NDIBridgeTest, NothingUsableLeavesAnAllZeroRecord) {
  void* receiver = ndi_recv_open("HALL-PC (Cam 1)");
  ndi_frame frame{};
  // The pattern makes sure the zeros checked afterwards were written by the call and were not
  // there before.
  std::memset(&frame, 0x5a, sizeof frame);
  // Nothing within the time-out.
  EXPECT_EQ(ndi_recv_next(receiver, 0, &frame), ndi_frame_none);
  EXPECT_TRUE(allZero(frame));
  // A frame of another type, and frames of the two kinds without any data.
  fake.queueOther(NDIlib_frame_type_metadata);
  fake.queueOther(NDIlib_frame_type_status_change);
  fake.queueVideo(2, 2, 8, NDI_BRIDGE_FOURCC_BGRA, nullptr, 0, 1);
  fake.queueAudio(48'000, 2, 2, 8, nullptr, 0, 1);
  for (int i = 0; i < 4; ++i) {
    // Filled anew for each of the four queued frames, because the previous call left the record
    // all zero and would hide a call that writes nothing.
    std::memset(&frame, 0x5a, sizeof frame);
    EXPECT_EQ(ndi_recv_next(receiver, 0, &frame), ndi_frame_none) << i;
    EXPECT_TRUE(allZero(frame)) << i;
  }
  // Without a receiver the record is not touched.
  std::memset(&frame, 0x5a, sizeof frame);
  EXPECT_EQ(ndi_recv_next(nullptr, 0, &frame), ndi_frame_none);
  EXPECT_EQ(frame.width, 0x5a5a5a5a);
  // `opaque` still holds the 0x5a pattern, which is no real pointer, so a release without a
  // receiver must return before using it.
  ndi_recv_release(nullptr, ndi_frame_video, &frame);
  // Counted over the whole test: neither the unusable frames nor the release without a receiver
  // shows up as a free.
  EXPECT_EQ(fake.videoFrees() + fake.audioFrees(), 0);
  ndi_recv_close(receiver);
}

}  // namespace
