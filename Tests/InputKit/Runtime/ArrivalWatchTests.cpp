/*
 * Feeds pictures and notices to an `ArrivalWatch` and checks both what it notes for each key and
 * what it passes on to the sink behind it. Lag is the watch's clock minus the picture's stamp, and
 * the fixture supplies that clock, so every expected figure is exact. `SinkLog` stands behind the
 * watch and turns the calls it gets into lines of text.
 */
#include "InputKit/Runtime/ArrivalWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "InputKit/Runtime/SinkLog.h"

namespace {

using InputKit::ArrivalLag;
using InputKit::ArrivalWatch;
using Platform::MediaTime;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::SourceID;
using StreamBase::VideoFrame;

MediaTime nanoseconds(std::int64_t value) {
  return MediaTime::make(value, MediaTime::nanosecondTimescale);
}

class ArrivalWatchTest : public testing::Test {
 protected:
  // A picture stamped `lag` nanoseconds before the watch's clock.
  void picture(std::int64_t lagNanoseconds, const InputKey& key) {
    // A negative lag gives a stamp ahead of the clock. The picture has no pixels, since these
    // tests only need its time.
    watch->video(VideoFrame{nullptr, nanoseconds(clock - lagNanoseconds)}, key);
  }

  // This is 1000 s in nanoseconds, which is why a picture without lag is logged as "video 1000".
  std::int64_t clock = 1'000'000'000'000;
  std::shared_ptr<InputKitTests::SinkLog> log = std::make_shared<InputKitTests::SinkLog>();
  // The clock is read through `this` at each call, so the fixture must outlive any use of the
  // watch. `log` has to be declared before `watch`, which takes it while being built.
  std::shared_ptr<ArrivalWatch> watch =
      std::make_shared<ArrivalWatch>(log, [this] { return nanoseconds(clock); });
  InputKey camera{SourceID("camera"), 0};
};

TEST_F(ArrivalWatchTest, TakesTheNearestRankOfTheLatestLags) {
  // The rank is 0.95 * n rounded up: 10 pictures give rank 10, 20 give 19, and 256 give 243.2, so
  // 244. In the last case the lags from 101 to 256 ms are late, 156 in all.
  const struct {
    int pictures;
    double p95;  // lags are 1 … n milliseconds, handed over shuffled
    std::int64_t late;
  } cases[] = {{1, 0.001, 0}, {10, 0.010, 0}, {20, 0.019, 0}, {256, 0.244, 156}};
  std::mt19937 random(7);
  for (const auto& c : cases) {
    // Each case has a key of its own, so the counts of one do not run into the next.
    const InputKey key(SourceID("lags"), c.pictures);
    std::vector<int> lags(static_cast<std::size_t>(c.pictures));
    std::iota(lags.begin(), lags.end(), 1);
    std::shuffle(lags.begin(), lags.end(), random);
    for (int lag : lags) picture(lag * 1'000'000LL, key);
    EXPECT_EQ(watch->lag(key), (ArrivalLag{c.p95, c.late, c.pictures}))
        << c.pictures << " pictures";
  }
}

TEST_F(ArrivalWatchTest, CountsEveryPictureButRanksOnlyTheLatest256) {
  // 44 pictures 500 ms late, then 256 pictures 1 … 256 ms late: the late ones have left the
  // ring, yet stay counted.
  for (int i = 0; i < 44; ++i) picture(500'000'000, camera);
  for (int lag = 1; lag <= 256; ++lag) picture(lag * 1'000'000LL, camera);
  const ArrivalLag lag = watch->lag(camera);
  EXPECT_EQ(lag.frames, 300);
  EXPECT_EQ(lag.late, 44 + 156);  // 101 … 256 ms are late too
  // Over all 300 lags the rank would be 285, which falls among the 500 ms ones; 0.244 shows that
  // they no longer take part.
  EXPECT_DOUBLE_EQ(lag.p95, 0.244);
}

TEST_F(ArrivalWatchTest, CountsAPictureAsLateOnlyPastATenthOfASecond) {
  picture(100'000'000, camera);
  EXPECT_EQ(watch->lag(camera).late, 0);
  picture(100'000'100, camera);
  EXPECT_EQ(watch->lag(camera).late, 1);
  picture(-50'000'000, camera);  // stamped ahead of the clock
  // With three lags the rank is 2.85 rounded up, so the largest counts: 100.0001 ms. The picture
  // from ahead of the clock still adds a frame, but is not late.
  EXPECT_EQ(watch->lag(camera), (ArrivalLag{0.1000001, 1, 3}));
}

TEST_F(ArrivalWatchTest, KeepsTheLastHealthFromBeforeTheFirstPicture) {
  EXPECT_EQ(watch->lastHealth(camera), std::nullopt);
  watch->health(InputHealth::noSignal("Camera is unplugged."), camera);
  EXPECT_EQ(watch->lag(camera), ArrivalLag{});
  EXPECT_EQ(watch->lastHealth(camera), InputHealth::noSignal("Camera is unplugged."));

  const InputKey other(SourceID("other"), 3);
  picture(1'000'000, other);
  // A key known only from a picture reads as starting until a health arrives.
  EXPECT_EQ(watch->lastHealth(other), InputHealth::starting());

  // Dropping a key forgets its health and leaves other keys alone; the next picture then starts a
  // new entry.
  watch->drop(camera);
  EXPECT_EQ(watch->lastHealth(camera), std::nullopt);
  EXPECT_EQ(watch->lastHealth(other), InputHealth::starting());
  picture(1'000'000, camera);
  EXPECT_EQ(watch->lag(camera).frames, 1);
}

TEST_F(ArrivalWatchTest, PassesAPictureWithoutATimeOnAndNotesNothing) {
  watch->video(VideoFrame{nullptr, MediaTime::invalid()}, camera);
  EXPECT_EQ(watch->lastHealth(camera), std::nullopt);
  picture(20'000'000, camera);
  watch->video(VideoFrame{nullptr, MediaTime::invalid()}, camera);
  EXPECT_EQ(watch->lag(camera), (ArrivalLag{0.02, 0, 1}));
  // All three pictures reached the sink, although only the one with a time was counted.
  EXPECT_EQ(log->lines().size(), 3u);
}

TEST_F(ArrivalWatchTest, PassesEveryCallOnInOrder) {
  picture(0, camera);
  watch->still(VideoFrame{nullptr, nanoseconds(2'000'000'000)}, camera);
  watch->still(std::nullopt, camera);
  watch->health(InputHealth::receiving(), camera);
  watch->blank(true, camera);
  EXPECT_EQ(log->lines(), (std::vector<std::string>{
                              "video 1000 camera.0", "still 2 camera.0", "still none camera.0",
                              "health receiving camera.0", "blank true camera.0"}));
}

TEST_F(ArrivalWatchTest, NotesManyInputsAtOnce) {
  constexpr int inputs = 8;
  constexpr int pictures = 2000;
  std::vector<std::thread> threads;
  std::atomic<bool> reading{true};
  // The reader asks for the same key that the first writer fills, so reading and noting overlap on
  // one entry.
  std::thread reader([&] {
    while (reading) (void)watch->lag(InputKey(SourceID("input"), 0));
  });
  for (int i = 0; i < inputs; ++i) {
    threads.emplace_back([&, i] {
      const InputKey key(SourceID("input"), i);
      for (int n = 0; n < pictures; ++n) {
        watch->video(VideoFrame{nullptr, nanoseconds(clock)}, key);
        if (n % 500 == 0) watch->health(InputHealth::receiving(), key);
      }
    });
  }
  // The writers are joined before the reader is told to stop, so that reading goes on through all
  // of the writing. Exact counts afterwards show that no picture was lost. `clock` needs no lock
  // because nothing changes it.
  for (std::thread& thread : threads) thread.join();
  reading = false;
  reader.join();
  for (int i = 0; i < inputs; ++i) {
    EXPECT_EQ(watch->lag(InputKey(SourceID("input"), i)).frames, pictures);
  }
}

}  // namespace
