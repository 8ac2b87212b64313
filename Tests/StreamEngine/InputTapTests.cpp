/*
 * Exercises the tap that stands between the inputs and the compositor's sink. A frame of an
 * allowed input goes to the sink first, then to the look and black measures when one is due, then
 * to the watchers; an input that isn't allowed gets none of this. The fixture's measures and the
 * sink write to one shared list, so the tests can check order as well as content. Frame times and
 * the host clock are set by hand, which keeps the once-a-second rule independent of real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "StreamEngine/Engine/InputTap.h"

namespace {

using Platform::MediaTime;
using StreamBase::InputKey;
using StreamBase::SourceID;
using StreamBase::VideoFrame;
using StreamEngine::InputTap;

// The cast cuts off fractions of a nanosecond, so a time such as 10.999 may land one nanosecond
// low. The cases that need an exact second use times a double holds exactly.
MediaTime at(double seconds) {
  return MediaTime::make(static_cast<std::int64_t>(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// Every call the tap passes on, one line each, in the order the calls came; the measures and
// the watcher write into the same list.
struct Calls final : StreamBase::InputSink {
  // Tests clear this between steps to look at the later calls alone.
  std::vector<std::string> lines;

  void video(const VideoFrame& frame, const InputKey& from) override {
    lines.push_back("video " + from.id.rawValue + " " + std::to_string(frame.time.seconds()));
  }
  // An empty still gets a line of its own, so a test can tell that it was passed on and not
  // swallowed.
  void still(const std::optional<VideoFrame>& frame, const InputKey& from) override {
    lines.push_back(std::string(frame ? "still " : "no still ") + from.id.rawValue);
  }
  void health(const StreamBase::InputHealth&, const InputKey& from) override {
    lines.push_back("health " + from.id.rawValue);
  }
  void blank(bool blanked, const InputKey& from) override {
    lines.push_back("blank " + std::to_string(blanked) + " " + from.id.rawValue);
  }
};

const InputKey camA(SourceID("camA"), 0);
const InputKey camB(SourceID("camB"), 0);

VideoFrame frameAt(double seconds) {
  return {Platform::PixelBuffer::make(64, 36, Platform::PixelFormat::yuv420VideoRange),
          at(seconds)};
}

// The callbacks capture the fixture, so a tap must not outlive it; the tests keep their taps as
// locals. look returns 1, then 2, and so on, which lets a test tell a fresh measurement from a
// kept one. The clock starts at 100, far from the frame times in use, so a time taken from the
// wrong source shows up.
class InputTapTest : public ::testing::Test {
 protected:
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  int looks = 0;
  InputTap::Look look = [this](const Platform::PixelBuffer&) {
    calls->lines.push_back("look");
    return static_cast<std::uint64_t>(++looks);
  };
  InputTap::Black black = [this](const Platform::PixelBuffer&) {
    calls->lines.push_back("black");
    return true;
  };
  double clock = 100;
  InputTap::Clock now = [this] { return at(clock); };
};

TEST_F(InputTapTest, PassesNothingOfAnInputUntilItIsAllowed) {
  InputTap tap(calls, look, black, now);
  tap.watch(camA, [this](const VideoFrame&) { calls->lines.push_back("watched"); });
  tap.video(frameAt(1), camA);
  tap.still(frameAt(1), camA);
  tap.health(StreamBase::InputHealth::receiving(), camA);
  tap.blank(true, camA);
  EXPECT_TRUE(calls->lines.empty());
  // A blocked frame isn't measured either, so nothing about the input is known before it is
  // allowed.
  EXPECT_EQ(tap.look(camA), std::nullopt);

  tap.allow({camA});
  tap.video(frameAt(2), camA);
  tap.health(StreamBase::InputHealth::receiving(), camA);
  tap.blank(true, camA);
  tap.video(frameAt(2), camB);
  EXPECT_EQ(calls->lines, (std::vector<std::string>{"video camA 2.000000", "look", "black",
                                                    "watched", "health camA", "blank 1 camA"}))
      << "the compositor first, then the measures, then the watcher";

  // allow() replaces the earlier set instead of adding to it, so naming camB alone shuts camA out
  // again.
  tap.allow({camB});
  calls->lines.clear();
  tap.video(frameAt(5), camA);
  EXPECT_TRUE(calls->lines.empty());
}

TEST_F(InputTapTest, MeasuresEachInputAtMostOnceASecond) {
  struct Case {
    double apart;
    std::vector<bool> measured;  // for frames 0, 1, 2, 3, 4
  };
  // The second is counted from the last measured frame, not the last frame seen. At 0.999 apart,
  // the frame at 10.999 is too early after 10, the one at 11.998 is due, and 12.997 is too early
  // again.
  const std::vector<Case> cases{
      {0.5, {true, false, true, false, true}},
      {1.0, {true, true, true, true, true}},  // exactly a second counts as due
      {0.999, {true, false, true, false, true}},
  };
  for (const Case& c : cases) {
    auto sink = std::make_shared<Calls>();
    int taken = 0;
    // Only the look measure is given, so taken rises by one for each measurement.
    InputTap tap(
        sink, [&](const Platform::PixelBuffer&) { return std::uint64_t(++taken); }, {}, now);
    tap.allow({camA, camB});
    std::vector<bool> measured;
    for (int frame = 0; frame < 5; ++frame) {
      const int before = taken;
      tap.video(frameAt(10 + frame * c.apart), camA);
      measured.push_back(taken > before);
    }
    EXPECT_EQ(measured, c.measured) << c.apart;
    // Another input keeps its own second.
    const int before = taken;
    // camA's frame at this same time was measured in all three rows; camB has had no frame yet, so
    // it is due at once.
    tap.video(frameAt(10 + 4 * c.apart), camB);
    EXPECT_EQ(taken, before + 1) << c.apart;
  }
}

TEST_F(InputTapTest, KeepsOnlyTheVerdictsOfTheMeasuresItHas) {
  {
    // Without a look function the entry is still made, with an empty look beside the black
    // verdict.
    InputTap tap(calls, {}, black, now);
    tap.allow({camA});
    tap.video(frameAt(1), camA);
    const auto taken = tap.measurement(camA);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->look, std::nullopt);
    EXPECT_EQ(taken->black, true);
    EXPECT_EQ(tap.isBlack(camA), true);
    // A video measurement carries the frame's own time, not the clock's 100.
    EXPECT_DOUBLE_EQ(taken->time, 1);
  }
  {
    InputTap tap(calls, {}, {}, now);
    tap.allow({camA});
    tap.video(frameAt(1), camA);
    EXPECT_EQ(tap.measurement(camA), std::nullopt) << "with neither no entry is made";
    EXPECT_EQ(tap.look(camA), std::nullopt);
  }
  {
    InputTap tap(calls, look, black, now);
    tap.allow({camA});
    tap.video(frameAt(1), camA);
    EXPECT_EQ(tap.look(camA), 1u);
    tap.forget(camA);
    EXPECT_EQ(tap.look(camA), std::nullopt);
    // Just 0.1 seconds after the first frame, so without forget() no measurement would be due. The
    // input needs no new allow(): forgetting drops its measurement, not its permission.
    tap.video(frameAt(1.1), camA);
    EXPECT_EQ(tap.look(camA), 2u) << "a forgotten input is measured afresh";
  }
}

TEST_F(InputTapTest, MeasuresAStillAtTheHostClockAndPassesAnEmptyOneUnmeasured) {
  InputTap tap(calls, look, black, now);
  tap.allow({camA});
  // The sink must hear that a still is gone, but there is no picture to measure.
  tap.still(std::nullopt, camA);
  EXPECT_EQ(calls->lines, std::vector<std::string>{"no still camA"});
  EXPECT_EQ(tap.measurement(camA), std::nullopt);

  tap.watch(camA, [this](const VideoFrame&) { calls->lines.push_back("watched"); });
  calls->lines.clear();
  tap.still(frameAt(3), camA);
  EXPECT_EQ(calls->lines, (std::vector<std::string>{"still camA", "look", "black"}))
      << "stills are not watched";
  // The still is stamped 3 but measured at 100. A still's own time may be old, so the host clock
  // says when it was looked at.
  EXPECT_DOUBLE_EQ(tap.measurement(camA)->time, clock);
}

// There is one such watcher at a time. Setting it on camB takes it off camA, so camA's frame at 2
// goes unseen, and an empty key with a null callback ends the watching.
TEST_F(InputTapTest, TheWatcherSeesOnlyItsInputAndChangesAtTheNextFrame) {
  InputTap tap(calls, {}, {}, now);
  tap.allow({camA, camB});
  std::vector<std::string> watched;
  tap.watch(camA, [&](const VideoFrame& frame) {
    watched.push_back("first " + std::to_string(frame.time.seconds()));
  });
  tap.video(frameAt(1), camA);
  tap.video(frameAt(1), camB);
  tap.watch(camB, [&](const VideoFrame& frame) {
    watched.push_back("second " + std::to_string(frame.time.seconds()));
  });
  tap.video(frameAt(2), camA);
  tap.video(frameAt(2), camB);
  tap.watch(std::nullopt, nullptr);
  tap.video(frameAt(3), camB);
  EXPECT_EQ(watched, (std::vector<std::string>{"first 1.000000", "second 2.000000"}));
}

// watch() and watchBrowsed() fill two separate places, so setting or clearing one leaves the other
// alone. When both are on camA, a frame reaches the watch() callback first, as the frame at 3
// shows; after watch() is cleared, the frame at 4 reaches just the browsed one.
TEST_F(InputTapTest, TheBrowsedPageIsWatchedBesideTheOtherWatcher) {
  InputTap tap(calls, {}, {}, now);
  tap.allow({camA, camB});
  const InputKey page(SourceID("page"), 2);
  std::vector<std::string> watched;
  tap.watch(camA, [&](const VideoFrame&) { watched.push_back("clap camA"); });
  tap.watchBrowsed(page, [&](const VideoFrame&) { watched.push_back("browsed page"); });
  tap.video(frameAt(1), camA);
  tap.video(frameAt(1), page);
  tap.allow({camA, camB, page});
  tap.video(frameAt(2), page);
  // Same source, but revision 1 is neither allowed nor watched, because the key is compared as a
  // whole.
  tap.video(frameAt(2), InputKey(SourceID("page"), 1));
  tap.watchBrowsed(camA, [&](const VideoFrame&) { watched.push_back("browsed camA"); });
  tap.video(frameAt(3), camA);
  tap.watch(std::nullopt, nullptr);
  tap.video(frameAt(4), camA);
  tap.watchBrowsed(std::nullopt, nullptr);
  tap.video(frameAt(5), camA);
  EXPECT_EQ(watched, (std::vector<std::string>{"clap camA", "browsed page", "clap camA",
                                               "browsed camA", "browsed camA"}))
      << "a page not let through is not watched either; another revision is another input";
}

}  // namespace
