#include "InputKit/Adapters/NDI/NDIInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "../Sound/EngineRings.h"
#include "NDIFixture.h"

namespace {

using InputKit::NDIRuntime;
using InputKitTesting::Colour;
using InputKitTesting::word;
using StreamBase::InputHealth;

// Green sits exactly on the limit of 16 that still counts as black, and the unequal colours make a
// swapped channel visible in the word.
constexpr Colour black{8, 16, 4, 255};
constexpr Colour grey{90, 90, 90, 255};
// Dark to the eye, but 20 is above the limit of 16, so this ends a black period.
constexpr Colour darkGrey{20, 20, 20, 255};

// The fixture's destructor stops every input a test made, also when an ASSERT leaves the test
// early. A test stops its input itself where it goes on to compare what the sink got in all.
class NDIInputTest : public testing::Test, protected InputKitTesting::NDIInputFixture {
 protected:
  NDIInputTest() : NDIInputFixture("complete") {}

  // The first pixel of every picture the sink was given.
  std::vector<std::uint32_t> shown() const {
    std::vector<std::uint32_t> words;
    // One pixel is enough because the pictures sent here have a single colour.
    for (const auto& p : sink->pictures()) words.push_back(p.first());
    return words;
  }
};

// The uptime stays at 100 throughout, so the hiding seen here cannot come from a delay that ran
// out.
TEST_F(NDIInputTest, ABlackStartIsHiddenAtOnceAndTheFirstPictureShowsItself) {
  const auto input = make();
  start(*input);
  send(black);
  round();
  EXPECT_TRUE(input->isHiddenForBlack());
  ASSERT_TRUE(sink->waitForBlanks({true}));
  send(grey);
  ASSERT_TRUE(sink->waitForBlanks({true, false}));
  ASSERT_TRUE(sink->waitForPictures(1));
  EXPECT_FALSE(input->isHiddenForBlack());
  stop(*input);
  // The black picture was never handed to the sink, only the notice that the input is blank.
  EXPECT_EQ(shown(), std::vector{word(grey)});
  EXPECT_EQ(sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
}

// Black taken at 100 is interrupted at 100.2 and begins again at 100.25. At 100.5 that is 0.25 s
// of black, too little, although the first black is 0.5 s old; at 100.6 it is 0.35 s and the input
// hides.
TEST_F(NDIInputTest, APictureThatTurnsBlackIsHeldAndHiddenOnlyAfterTheDelay) {
  const auto input = make();
  start(*input);
  send(grey);
  ASSERT_TRUE(sink->waitForPictures(1));
  at(100);
  send(black);
  round();  // taken at 100
  at(100.2);
  EXPECT_FALSE(input->isHiddenForBlack());
  // Pixels up to 16 count as black; one above does not.
  send(darkGrey);
  ASSERT_TRUE(sink->waitForPictures(2));
  // Set before the send, so that the new black period is counted from 100.25 and not from 100.2.
  uptime.set(100.25);
  send(black);
  round();
  at(100.5);
  EXPECT_FALSE(input->isHiddenForBlack()) << "black since 100.25 only";
  at(100.6);
  EXPECT_TRUE(input->isHiddenForBlack());
  ASSERT_TRUE(sink->waitForBlanks({false, true}));
  stop(*input);
  // Both black pictures are absent: the first was dropped when the dark grey one came, the second
  // was still held when the input hid.
  EXPECT_EQ(shown(), (std::vector{word(grey), word(darkGrey)}));
}

// The uptime does not move, so the standard delay cannot run out; only taking the delay away can
// release the held picture.
TEST_F(NDIInputTest, WithoutABlackDelayTheHeldPictureIsShownAtTheNextPass) {
  const auto input = make();
  start(*input);
  send(grey);
  ASSERT_TRUE(sink->waitForPictures(1));
  host.set(1001);
  send(black);
  round();
  EXPECT_EQ(sink->pictures().size(), 1u);
  // The setting is static and not the input's own, so it reaches an input that is already running.
  // The fixture puts the standard delay back before and after each test.
  NDIRuntime::setBlackDelay(std::nullopt);
  // The picture keeps the stamp of its arrival, 1001.
  ASSERT_TRUE(waitForPictureAt(1001));
  host.set(1002);
  send(black);
  ASSERT_TRUE(waitForPictureAt(1002));
  stop(*input);
  // One notice only: neither black picture ever blanked the input.
  EXPECT_EQ(sink->blanks(), std::vector{false});
}

TEST_F(NDIInputTest, ShowingAnywayShowsBlackUntilAPictureIsNotBlack) {
  const auto input = make();
  start(*input);
  send(black);
  round();
  ASSERT_TRUE(input->isHiddenForBlack());
  input->showAnyway();
  // Nothing was sent since, so this is the hidden picture itself.
  ASSERT_TRUE(waitForPictureAt(1000));
  ASSERT_TRUE(sink->waitForBlanks({true, false}));
  EXPECT_FALSE(input->isHiddenForBlack());
  host.set(1001);
  send(black);
  ASSERT_TRUE(waitForPictureAt(1001));
  host.set(1002);
  send(grey);
  ASSERT_TRUE(waitForPictureAt(1002));
  // The request ended with the picture that was not black: a new black period hides again.
  at(200);
  host.set(1003);
  send(black);
  round();
  // 0.5 s after the black picture was taken at 200, which is past the delay.
  at(200.5);
  EXPECT_TRUE(input->isHiddenForBlack());
  ASSERT_TRUE(sink->waitForBlanks({true, false, true}));
  stop(*input);
  // The last black picture, stamped 1003, was held and then hidden, so it is not in the list.
  EXPECT_EQ(shown(), (std::vector{word(black), word(black), word(grey)}));
}

TEST_F(NDIInputTest, AnOpaqueInputShowsEveryPictureWithFullAlphaAndNeverHides) {
  const auto input = make(true);
  EXPECT_FALSE(input->traits().alpha);
  start(*input);
  // The colours are within the black limit, yet an opaque input passes the picture on at once.
  send({8, 8, 8, 128});
  ASSERT_TRUE(waitForPictureAt(1000));
  host.set(1001);
  send({100, 150, 200, 0});
  ASSERT_TRUE(waitForPictureAt(1001));
  at(150);
  EXPECT_FALSE(input->isHiddenForBlack());
  stop(*input);
  // The colours arrive unchanged, not multiplied by the alpha that was sent: 8 at alpha 128 would
  // otherwise have become 4.
  EXPECT_EQ(shown(), (std::vector{word({8, 8, 8, 255}), word({100, 150, 200, 255})}));
  EXPECT_EQ(sink->blanks(), std::vector{false});
}

TEST_F(NDIInputTest, TransparentPicturesArePremultipliedAndSeeThroughIsNotBlack) {
  const auto input = make();
  EXPECT_TRUE(input->traits().alpha);
  start(*input);
  struct Case {
    Colour sent;
    std::uint32_t fourcc;
    Colour shown;
  };
  // At alpha 128 the colours 200, 100 and 50 become 100.4, 50.2 and 25.1, rounded to 100, 50 and
  // 25. The second case is dark enough for black but fully see-through, so it has to be shown.
  const std::vector<Case> cases = {
      {{200, 100, 50, 0}, NDI_BRIDGE_FOURCC_BGRA, {0, 0, 0, 0}},
      {{8, 8, 8, 0}, NDI_BRIDGE_FOURCC_BGRA, {0, 0, 0, 0}},
      {{200, 100, 50, 128}, NDI_BRIDGE_FOURCC_BGRA, {100, 50, 25, 128}},
      // Without transparency the fourth byte means nothing.
      {{200, 100, 50, 7}, NDI_BRIDGE_FOURCC_BGRX, {200, 100, 50, 255}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each case gets a host second of its own, 1000 to 1003, so the wait below cannot be met by an
    // earlier picture.
    host.set(1000 + static_cast<double>(i));
    send(cases[i].sent, cases[i].fourcc);
    ASSERT_TRUE(waitForPictureAt(1000 + static_cast<double>(i))) << i;
  }
  stop(*input);
  std::vector<std::uint32_t> expected;
  for (const Case& c : cases) expected.push_back(word(c.shown));
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(sink->blanks(), std::vector{false});
}

TEST_F(NDIInputTest, PicturesWithoutATimestampAreStampedWithTheirArrival) {
  const auto input = make();
  start(*input);
  // Zero, negative values and the largest value all stand for no timestamp; the stamp is then the
  // host time at arrival.
  const std::vector<std::int64_t> none = {0, -1, INT64_MIN, INT64_MAX};
  for (std::size_t i = 0; i < none.size(); ++i) {
    host.set(1000.5 + static_cast<double>(i));
    send(grey, NDI_BRIDGE_FOURCC_BGRA, none[i]);
    EXPECT_TRUE(waitForPictureAt(1000.5 + static_cast<double>(i))) << none[i];
  }
  // With timestamps, jitter on the way does not move the stamps: the second picture came
  // 30 ms late and is stamped at its send time plus the smallest delay seen.
  host.set(2000);
  // Sender time 10 s at host time 2000 gives an offset of 1990 s. The next picture, sent at 11 s,
  // arrives with an offset of 1990.03 s; the smaller one holds, so its stamp is 2001.
  send(grey, NDI_BRIDGE_FOURCC_BGRA, 10 * 10'000'000);
  ASSERT_TRUE(waitForPictureAt(2000));
  host.set(2001.03);
  send(grey, NDI_BRIDGE_FOURCC_BGRA, 11 * 10'000'000);
  EXPECT_TRUE(waitForPictureAt(2001));
}

TEST_F(NDIInputTest, MonoHasNoRightChannelAndEightChannelsUseTheFirstTwo) {
  const auto input = make();
  start(*input);
  std::vector<float> mono(480);
  // A rising ramp, so that lost, repeated or reordered samples show in the comparison.
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<float>(i) / 1000.0f;
  fake.queueAudio(48'000, 1, 480, 0, mono.data(), mono.size() * sizeof(float), 0);
  round();
  auto rings = InputKitTests::ringsOf(*engine, key);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->format,
            SoundKit::AudioFormat(48'000, 1, SoundKit::AudioFormat::Clock::device));
  EXPECT_EQ(InputKitTests::lastFrames(*rings[0], 480), mono);
  const auto stamps = InputKitTests::stampsOf(*rings[0]);
  ASSERT_EQ(stamps.size(), 1u);
  // 480 samples at 48,000 a second last 10 ms, so the first one is stamped 999.99.
  EXPECT_NEAR(stamps[0].seconds, 1000 - 0.01, 1e-9) << "the first sample came a frame earlier";

  // Eight channels of 100 samples, 120 samples apart: channel c holds c + i / 1000.
  std::vector<float> eight(8 * 120, -1);
  // The 20 samples between channels stay at -1, so a reader that ignored the stride would bring
  // them into the sound.
  for (int c = 0; c < 8; ++c) {
    for (int i = 0; i < 100; ++i) eight[static_cast<std::size_t>(c * 120 + i)] = c + i / 1000.0f;
  }
  fake.queueAudio(32'000, 8, 100, 120 * 4, eight.data(), eight.size() * sizeof(float), 0);
  round();
  rings = InputKitTests::ringsOf(*engine, key);
  // The new rate and channel count replace the mono ring; they do not add a second one.
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0]->format,
            SoundKit::AudioFormat(32'000, 2, SoundKit::AudioFormat::Clock::device));
  std::vector<float> expected;
  // The ring holds the two channels interleaved: 0, 1, 0.001, 1.001 and so on.
  for (int i = 0; i < 100; ++i) {
    expected.push_back(i / 1000.0f);
    expected.push_back(1 + i / 1000.0f);
  }
  EXPECT_EQ(InputKitTests::lastFrames(*rings[0], 100), expected);
  stop(*input);
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty()) << "the ring goes with the input";
}

// Frames another layout would be read past their end in are ignored; each is still given back.
// The buffers are exactly as long as their frames claim, so the address sanitizer sees any read
// past them.
TEST_F(NDIInputTest, FramesThatCannotBeReadSafelyAreIgnoredAndGivenBack) {
  const auto input = make();
  start(*input);
  struct Picture {
    std::int32_t width, height, stride;
    std::uint32_t fourcc;
    std::size_t bytes;
  };
  // A row of 16 pixels at four bytes needs 64 bytes, so strides of 0, 63 and 32 are too short. In
  // the last case 32 bytes would be a full row at two bytes a pixel, and the picture is refused
  // for its format.
  const std::vector<Picture> pictures = {
      {0, 8, 64, NDI_BRIDGE_FOURCC_BGRA, 64 * 8},
      {16, 0, 64, NDI_BRIDGE_FOURCC_BGRA, 64},
      {-1, 8, 64, NDI_BRIDGE_FOURCC_BGRX, 64 * 8},
      {16, -1, 64, NDI_BRIDGE_FOURCC_BGRA, 64},
      {100'000, 8, 400'000, NDI_BRIDGE_FOURCC_BGRA, 64},
      {16, 100'000, 64, NDI_BRIDGE_FOURCC_BGRA, 64},
      {16, 8, 0, NDI_BRIDGE_FOURCC_BGRA, 64},
      {16, 8, 63, NDI_BRIDGE_FOURCC_BGRA, 63 * 8},
      {16, 8, 32, 0x59565955 /* 'UYVY' */, 32 * 8},
  };
  for (const Picture& p : pictures) {
    const std::vector<std::uint8_t> bytes(p.bytes, 200);
    fake.queueVideo(p.width, p.height, p.stride, p.fourcc, bytes.data(), bytes.size(), 0);
  }
  fake.queueVideo(16, 8, 64, NDI_BRIDGE_FOURCC_BGRA, nullptr, 0, 0);
  struct Sound {
    std::int32_t rate, channels, samples, stride;
  };
  // The rates lie just outside 8,000 to 192,000. For two channels of 100 samples the stride must
  // be at least 400 bytes and a multiple of four, which 396, 0 and 402 are not.
  const std::vector<Sound> sounds = {
      {7'999, 2, 100, 400},  {192'001, 2, 100, 400}, {0, 2, 100, 400},
      {48'000, 0, 100, 400}, {48'000, 2, 0, 400},    {48'000, 2, 100, 396},
      {48'000, 2, 100, 0},   {48'000, 2, 100, 402},  {48'000, -2, 100, 400}};
  for (const Sound& s : sounds) {
    // The second channel starts one stride in and is 100 samples long: a stride of 400 bytes gives
    // 100 + 100 floats.
    const std::vector<float> samples(
        s.channels == 2 ? static_cast<std::size_t>(std::max(s.stride / 4, 0) + 100) : 100, 0.5f);
    fake.queueAudio(s.rate, s.channels, s.samples, s.stride, samples.data(),
                    samples.size() * sizeof(float), 0);
  }
  // Ten frames of each kind are now queued, but the counts below expect nine frees of each: those
  // without data are not counted.
  fake.queueAudio(48'000, 1, 100, 0, nullptr, 0, 0);
  // A round takes one frame a turn, so the twenty queued frames take as many rounds as the
  // receiver needs (on a slow machine more than when they were queued); ten seconds at most.
  const auto allGivenBack = [&] {
    return fake.videoFrees() >= static_cast<std::int32_t>(pictures.size()) &&
           fake.audioFrees() >= static_cast<std::int32_t>(sounds.size());
  };
  // Real time, because the scripted uptime would never reach a limit.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!allGivenBack() && std::chrono::steady_clock::now() < giveUp) round();
  // The loop ends at nine or more; one further round and the exact comparison would show a frame
  // given back twice.
  round();
  EXPECT_EQ(fake.videoFrees(), static_cast<std::int32_t>(pictures.size()));
  EXPECT_EQ(fake.audioFrees(), static_cast<std::int32_t>(sounds.size()));
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
  // The limits themselves are taken.
  fake.queueAudio(8'000, 1, 1, 0, std::vector<float>(1).data(), 4, 0);
  fake.queueAudio(192'000, 1, 1, 0, std::vector<float>(1).data(), 4, 0);
  // Two frames: the second is taken in the first round's turns at the latest, and dealt with
  // before the next round's.
  round();
  round();
  EXPECT_EQ(InputKitTests::ringsOf(*engine, key).size(), 1u);
  stop(*input);
  EXPECT_TRUE(sink->pictures().empty());
  EXPECT_EQ(sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
}

TEST_F(NDIInputTest, StartingTwiceStartsOneReceiverAndStoppingWhenStoppedReturnsAtOnce) {
  const auto input = make();
  bool stoppedAtOnce = false;
  // The flag is read without waiting, so the callback must have run before stop returns.
  input->stop([&] { stoppedAtOnce = true; });
  EXPECT_TRUE(stoppedAtOnce);
  start(*input);
  // The second start must report completion too, or the fixture's start would wait forever.
  start(*input);
  round();
  EXPECT_EQ(fake.receiversMade(), 1);
  stop(*input);
  EXPECT_EQ(fake.receiversDestroyed(), 1);
  stoppedAtOnce = false;
  input->stop([&] { stoppedAtOnce = true; });
  EXPECT_TRUE(stoppedAtOnce);
  // Neither the second start nor the stop reported a health.
  EXPECT_EQ(sink->healths(), std::vector{InputHealth::starting()});
  // Started again it begins afresh, stamps still rising.
  send(grey);
  start(*input);
  ASSERT_TRUE(sink->waitForPictures(1));
  EXPECT_EQ(fake.receiversMade(), 2);
  EXPECT_TRUE(sink->waitForBlanks({false}));
}

TEST_F(NDIInputTest, NoSenderWithinFiveSecondsIsNotOnTheNetwork) {
  fake.setConnections(0);
  const auto input = make();
  start(*input);
  // The input started at uptime 100, so this is 4.9 s without a sender; at 105 the five seconds
  // are reached exactly.
  at(104.9);
  EXPECT_EQ(sink->healths(), std::vector{InputHealth::starting()});
  uptime.set(105);
  EXPECT_TRUE(sink->waitForHealth(InputHealth::noSignal(
      source +
      " is not on the network. Check that it is sending and on the same network as this "
      "computer.")));
}

TEST_F(NDIInputTest, ASenderDisconnectedForASecondStoppedSendingAndComesBack) {
  const auto input = make();
  start(*input);
  send(black);
  ASSERT_TRUE(sink->waitForHealth(InputHealth::receiving()));
  ASSERT_TRUE(sink->waitForBlanks({true}));
  uptime.set(110);
  fake.setConnections(0);
  // Lets the loop see the loss while the uptime is 110. Without this round it might first notice
  // at 110.9, and 111 would be too early.
  round();
  at(110.9);
  EXPECT_EQ(sink->healths().back(), InputHealth::receiving());
  uptime.set(111);
  const InputHealth stopped = InputHealth::noSignal(
      source + " stopped sending. It comes back by itself when it starts again.");
  ASSERT_TRUE(sink->waitForHealth(stopped));
  // The lost source forgets its hidden picture without a notice; the next picture is the first
  // of a fresh start.
  EXPECT_FALSE(input->isHiddenForBlack());
  fake.setConnections(1);
  send(grey);
  ASSERT_TRUE(sink->waitForHealth(InputHealth::receiving()));
  ASSERT_TRUE(sink->waitForBlanks({true, false}));
}

TEST_F(NDIInputTest, AReceiverTheRuntimeRefusesIsTriedAgainEveryTwoSeconds) {
  fake.refuseReceivers(1);
  const auto input = make();
  start(*input);
  const InputHealth refused = InputHealth::failed("NDI could not start receiving " + source +
                                                  ". It is tried again by itself.");
  ASSERT_TRUE(sink->waitForHealth(refused));
  // Allowed again before the wait is over, so only the two seconds since the refusal at 100 keep
  // the receiver from being made at 101.9.
  fake.refuseReceivers(0);
  // Without a receiver the loop reads the uptime once a round.
  uptime.set(101.9);
  // The fixture's round counts captures, and there are none without a receiver. Two reads cover a
  // pass that was already under way.
  ASSERT_TRUE(uptime.waitForReads(2));
  EXPECT_EQ(fake.receiversMade(), 0);
  uptime.set(102);
  fake.waitForCaptures(1);
  EXPECT_EQ(fake.receiversMade(), 1);
}

}  // namespace
