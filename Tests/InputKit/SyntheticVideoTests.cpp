/*
 * Drives a SyntheticVideo with ticks the test chooses and checks the pictures, times and healths
 * that reach a recording sink. Tests of evenly spaced frames advance a ManualTicker; those that
 * need odd times or a late call use the ScriptedTicker, whose stored handler the test calls
 * itself. Start and stop report back through a callback, and the helpers block until it has run.
 * The sink is read straight after a tick, so the tests rely on everything being told before the
 * tick returns.
 */
#include "InputKit/Synthetic/SyntheticVideo.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

#include "PictureSink.h"
#include "StreamBase/ManualTicker.h"

namespace {

using InputKit::SyntheticVideo;
using Platform::MediaTime;
using StreamBase::InputHealth;
using StreamBase::InputKey;

using InputKitTests::PictureSink;

// A ticker that calls its handler with whatever frame and time the test names.
class ScriptedTicker final : public StreamBase::Ticker {
 public:
  void start(const StreamBase::FrameCadence&, Handler handler) override {
    std::lock_guard hold(mutex_);
    handler_ = std::move(handler);
  }
  void stop() override {
    std::lock_guard hold(mutex_);
    handler_ = nullptr;
  }
  // Calls a copy of the handler with the mutex released, so a handler that starts or stops this
  // ticker does not lock the same mutex twice. Between stop and the next start the handler is null
  // and the tick is dropped.
  void tick(std::int64_t frame, const MediaTime& time) {
    const Handler handler = current();
    if (handler) handler(frame, time);
  }
  Handler current() {
    std::lock_guard hold(mutex_);
    return handler_;
  }

 private:
  std::mutex mutex_;
  Handler handler_;
};

const InputKey key{StreamBase::SourceID("test-picture"), 3};
// Five seconds in nanoseconds: advanced(-1) gives four seconds, and advanced(-10) gives minus
// five.
const MediaTime epoch = MediaTime::make(5'000'000'000, MediaTime::nanosecondTimescale);

// Hands the call a callback and blocks, with no time limit, until it has run. The callback must
// run exactly once, since a second set_value on the promise would throw.
template <class Call>
void andWait(Call call) {
  std::promise<void> finished;
  call([&finished] { finished.set_value(); });
  finished.get_future().wait();
}

void start(SyntheticVideo& video, std::shared_ptr<StreamBase::InputSink> sink) {
  andWait([&](InputKit::Done done) { video.start(std::move(sink), std::move(done)); });
}

void stop(SyntheticVideo& video) {
  andWait([&](InputKit::Done done) { video.stop(std::move(done)); });
}

TEST(SyntheticVideo, StepsFromBlackToWhiteAndAgainWithNeutralChroma) {
  const auto ticker = std::make_shared<StreamBase::ManualTicker>(epoch);
  const auto video = std::make_shared<SyntheticVideo>(key, ticker, StreamBase::FrameCadence::fps30,
                                                      StreamBase::CanvasSize(64, 36));
  EXPECT_EQ(video->traits().maxFrameInterval, 1.0 / 30);
  EXPECT_TRUE(video->traits().video);
  EXPECT_FALSE(video->traits().audio);
  const auto sink = std::make_shared<PictureSink>();
  start(*video, sink);
  ticker->advance(221);
  const auto pictures = sink->pictures();
  ASSERT_EQ(pictures.size(), 221u);
  // Luma climbs one step a frame from 16 and wraps after 220 values: frame 219 shows 16 + 219 =
  // 235, and frame 220 shows 16 again. Seeing the wrap takes 221 ticks.
  for (const auto& [frame, luma] :
       std::vector<std::pair<int, int>>{{0, 16}, {1, 17}, {219, 235}, {220, 16}}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(pictures[frame].firstLuma, luma);
    EXPECT_EQ(pictures[frame].lastLuma, luma);
    EXPECT_EQ(pictures[frame].frame.time, StreamBase::FrameCadence::fps30.time(frame, epoch));
  }
  for (const auto& picture : pictures) {
    EXPECT_EQ(picture.firstChroma, 128);
    EXPECT_EQ(picture.lastChroma, 128);
  }
  // Receiving is told once, at the change, and not again with the later pictures.
  EXPECT_EQ(sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
}

TEST(SyntheticVideo, EqualTicksAreAMicrosecondApartAndTheFirstSinkStays) {
  const auto ticker = std::make_shared<ScriptedTicker>();
  const auto video = std::make_shared<SyntheticVideo>(key, ticker, StreamBase::FrameCadence::fps30,
                                                      StreamBase::CanvasSize(16, 16));
  const auto first = std::make_shared<PictureSink>();
  const auto second = std::make_shared<PictureSink>();
  start(*video, first);
  // This start must still report done, or the helper would not return, though its sink gets
  // nothing.
  start(*video, second);
  ticker->tick(0, epoch);
  // This tick repeats the last time and the next one goes back a second; both pictures are
  // expected one microsecond after the one before, so times strictly rise.
  ticker->tick(1, epoch);
  ticker->tick(2, epoch.advanced(-1));
  const auto pictures = first->pictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].frame.time, epoch);
  EXPECT_EQ(pictures[1].frame.time, epoch.advanced(1e-6));
  EXPECT_EQ(pictures[2].frame.time, epoch.advanced(2e-6));
  EXPECT_TRUE(second->pictures().empty());
  EXPECT_TRUE(second->healths().empty());
}

TEST(SyntheticVideo, LosesAndRegainsItsSignal) {
  const auto ticker = std::make_shared<StreamBase::ManualTicker>(epoch);
  const auto video = std::make_shared<SyntheticVideo>(key, ticker, StreamBase::FrameCadence::fps30,
                                                      StreamBase::CanvasSize(16, 16));
  const auto sink = std::make_shared<PictureSink>();
  video->signal(false);  // no sink yet: nothing is told
  start(*video, sink);
  ticker->advance(3);
  EXPECT_TRUE(sink->pictures().empty());
  // Ticks without a signal from the beginning leave the health at starting.
  EXPECT_EQ(sink->healths(), std::vector{InputHealth::starting()});

  video->signal(true);
  EXPECT_EQ(sink->healths().size(), 1u) << "switching on tells nothing by itself";
  ticker->advance(2);
  EXPECT_EQ(sink->pictures().size(), 2u);
  video->signal(false);
  // Switching off twice must tell the lost signal once.
  video->signal(false);
  ticker->advance(2);
  EXPECT_EQ(sink->pictures().size(), 2u);
  const auto lostSignal = InputHealth::noSignal("The test picture has no signal.");
  EXPECT_EQ(sink->healths(),
            (std::vector{InputHealth::starting(), InputHealth::receiving(), lostSignal}));
  video->signal(true);
  ticker->advance(1);
  EXPECT_EQ(sink->pictures().size(), 3u);
  EXPECT_EQ(sink->healths().back(), InputHealth::receiving());
}

TEST(SyntheticVideo, AfterStopNothingReachesTheOldSinkAndTimesKeepRising) {
  const auto ticker = std::make_shared<ScriptedTicker>();
  const auto video = std::make_shared<SyntheticVideo>(key, ticker, StreamBase::FrameCadence::fps30,
                                                      StreamBase::CanvasSize(16, 16));
  const auto before = std::make_shared<PictureSink>();
  start(*video, before);
  ticker->tick(0, epoch);
  stop(*video);
  ticker->tick(1, epoch.advanced(1));
  EXPECT_EQ(before->pictures().size(), 1u);
  EXPECT_EQ(before->healths().size(), 2u);

  const auto after = std::make_shared<PictureSink>();
  start(*video, after);
  // Ten seconds before the epoch, on a new sink: the last time given must outlive the stop, so
  // this picture comes a microsecond after the old sink's.
  ticker->tick(0, epoch.advanced(-10));
  EXPECT_EQ(after->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
  ASSERT_EQ(after->pictures().size(), 1u);
  EXPECT_EQ(after->pictures()[0].frame.time, epoch.advanced(1e-6));
  EXPECT_EQ(before->pictures().size(), 1u);
}

TEST(SyntheticVideo, ATickAfterTheInputIsGoneDoesNothing) {
  const auto ticker = std::make_shared<ScriptedTicker>();
  auto video = std::make_shared<SyntheticVideo>(key, ticker, StreamBase::FrameCadence::fps30,
                                                StreamBase::CanvasSize(16, 16));
  const auto sink = std::make_shared<PictureSink>();
  start(*video, sink);
  // A tick already under way when the input goes still holds the handler.
  const StreamBase::Ticker::Handler racing = ticker->current();
  ASSERT_TRUE(racing);
  // This drops the test's one reference. A handler that kept the input alive would leave the
  // ticker running, and the next check would fail.
  video.reset();
  EXPECT_FALSE(ticker->current()) << "the input stops its ticker when it goes";
  racing(0, epoch);
  EXPECT_TRUE(sink->pictures().empty());
}

}  // namespace
