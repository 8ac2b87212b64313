// Exact seeks, playing and replacing items, on a part the recorder's own writer made: the
// number each picture carries tells which one the player shows.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "PlayerRecordings.h"
#include "Support/RealTimeHolds.h"

namespace PlaybackTests {
namespace {

using Platform::MediaPlayer;
using TestSupport::eventually;

constexpr int lastPicture = 599;

TEST(MediaPlayerSeek, ShowsThePictureOnScreenAtTheTimeAskedFor) {
  const std::vector<double> starts = pictureTimes(numberedPart());
  ASSERT_EQ(starts.size(), 600u);
  // Where the part's pictures end: the last start and one picture's length.
  const double end = starts.back() + (starts.back() - starts[starts.size() - 2]);
  struct Case {
    const char* name;
    double seconds;
    int picture;
    double time;    // what `currentTime` gives afterwards…
    double within;  // …this near: exact on the timescale of 600, or at the end, which the
                    // sound may make a little later than the pictures' end
  };
  const double middleOf370 = (starts[370] + starts[371]) / 2;
  const double exact = 1.0 / 1200 + 1e-6;
  const double atEnd = 0.05;
  const Case cases[] = {
      {"the middle of a picture's span", middleOf370, 370, middleOf370, exact},
      {"a millisecond before its start", starts[370] - 0.001, 369, starts[370] - 0.001, exact},
      // Picture 60 is a key picture: just before it, 59 pictures are decoded from the one before.
      {"just before a key picture", starts[60] - 0.001, 59, starts[60] - 0.001, exact},
      {"a key picture", starts[60] + 0.001, 60, starts[60] + 0.001, exact},
      {"back to the start", 0, 0, 0, 0},
      {"past the end", 20.5, lastPicture, end, atEnd},
      {"far past the end", 1e12, lastPicture, end, atEnd},
      {"before the start", -5, 0, 0, 0},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
      {"infinity", std::numeric_limits<double>::infinity(), lastPicture, end, atEnd},
  };
  MediaPlayer player;
  player.replace(numberedPart());
  std::uint64_t seeks = 0;
  for (const Case& c : cases) {
    player.seek(c.seconds);
    EXPECT_EQ(shownOnceDecoded(player, ++seeks), c.picture) << c.name;
    EXPECT_NEAR(player.currentTime(), c.time, c.within) << c.name;
    EXPECT_EQ(player.rate(), 0) << c.name;
  }
}

TEST(MediaPlayerSeek, ABurstOfSeeksDecodesTheRunningOneAndTheNewest) {
  MediaPlayer player;
  player.replace(numberedPart());
  player.seek(1);
  ASSERT_EQ(shownOnceDecoded(player, 1), 29);
  // A drag: fifty seeks as fast as the pointer moves, each 0.3 s on.
  for (int step = 1; step <= 50; ++step) player.seek(1 + 0.3 * step);
  // The last asked for: 16 s, picture 480 (each picture starts a little after its 30th of a
  // second, so 16 s exactly is still in 479's span).
  ASSERT_TRUE(eventually([&] { return numberShown(player) == 479; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LE(player.decodedSeeks(), 1u + 2u);
  EXPECT_EQ(numberShown(player), 479);
  EXPECT_NEAR(player.currentTime(), 16, 1e-9);
}

TEST(MediaPlayerSeek, PlaysOnWithTheHostClock) {
  MediaPlayer player;
  std::atomic<int> handed{0};
  player.onPicture([&] { ++handed; });
  player.replace(numberedPart());
  player.seek(5);
  ASSERT_EQ(shownOnceDecoded(player, 1), 149);
  const int before = handed.load();

  player.play();
  EXPECT_EQ(player.rate(), 1);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  player.pause();
  EXPECT_EQ(player.rate(), 0);
  const double stoppedAt = player.currentTime();
  ASSERT_TRUE(eventually([&] { return numberShown(player).has_value(); }));
  if (TestSupport::realTimeHolds) {
    EXPECT_NEAR(stoppedAt, 7, 0.25);
    // The pictures came one by one, about 60 of them, and the last is the one of the time.
    EXPECT_GT(handed.load() - before, 40);
    EXPECT_NEAR(*numberShown(player), stoppedAt * 30, 3);
  } else {
    EXPECT_GT(stoppedAt, 5.5);
    EXPECT_GT(*numberShown(player), 149);
  }
  // Paused, the time stands.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(player.currentTime(), stoppedAt);
}

TEST(MediaPlayerSeek, PlayingToTheEndPausesOnTheLastPicture) {
  MediaPlayer player;
  player.replace(numberedPart());
  player.seek(19.4);
  ASSERT_EQ(shownOnceDecoded(player, 1), 581);
  player.play();
  ASSERT_TRUE(eventually([&] { return player.rate() == 0; }, std::chrono::seconds(10)));
  EXPECT_EQ(numberShown(player), lastPicture);
  const double end = player.currentTime();
  EXPECT_NEAR(end, 20, 0.1);
  // Asked to play at the end, it stays there.
  player.play();
  ASSERT_TRUE(eventually([&] { return player.rate() == 0; }));
  EXPECT_EQ(player.currentTime(), end);
  EXPECT_EQ(numberShown(player), lastPicture);
}

TEST(MediaPlayerSeek, ReplacingTheItemKeepsPlayingOrPaused) {
  MediaPlayer player;
  std::atomic<int> handed{0};
  player.onPicture([&] { ++handed; });
  player.play();
  EXPECT_EQ(player.rate(), 1);  // also without an item, as the view asks for it
  player.replace(numberedPart());
  // Playing from the start of the new item. Its pictures are waited for, not read when the
  // clock has passed them: the decoder's threads start with the item, and under a sanitizer on
  // a busy machine its first pictures can come after their time.
  ASSERT_TRUE(eventually([&] { return numberShown(player).value_or(0) > 5; }));
  EXPECT_GT(player.currentTime(), 0.1);
  EXPECT_EQ(player.rate(), 1);

  const int before = handed.load();
  player.replace(std::nullopt);
  EXPECT_EQ(player.picture(), nullptr);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_EQ(player.rate(), 1);
  ASSERT_TRUE(eventually([&] { return handed.load() > before; }));  // told on its thread
  player.seek(4);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_EQ(player.decodedSeeks(), 0u);

  player.pause();
  player.replace(numberedPart());
  ASSERT_TRUE(eventually([&] { return numberShown(player) == 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(player.rate(), 0);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_EQ(numberShown(player), 0);
}

}  // namespace
}  // namespace PlaybackTests
