// What the player makes of files that are not whole recordings, and when it calls back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "PlayerRecordings.h"

namespace PlaybackTests {
namespace {

using Platform::MediaPlayer;
using TestSupport::eventually;

// Writes the first `bytes` bytes of `from` to `to`.
void copyHead(const fs::path& from, const fs::path& to, std::size_t bytes) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> head(bytes);
  in.read(head.data(), static_cast<std::streamsize>(bytes));
  std::ofstream(to, std::ios::binary).write(head.data(), in.gcount());
}

TEST(MediaPlayerItems, LeavesNoItemForWhatIsNotARecording) {
  TestSupport::TemporaryFolder folder;
  std::ofstream(folder / "notes.mp4") << "Not a recording at all.\n";
  // Cut inside the first fragment: the index of the pictures is not whole.
  copyHead(numberedPart(), folder / "cut.mp4", 2000);
  ASSERT_EQ(::mkfifo((folder / "pipe.mp4").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.mp4");
  const char* const names[] = {"notes.mp4", "cut.mp4", "pipe.mp4", "folder.mp4", "missing.mp4"};

  MediaPlayer player;
  for (const char* name : names) {
    player.replace(folder / name);
    player.seek(3);
    player.play();
    // Once the file is found wanting, the seek is gone.
    EXPECT_TRUE(eventually([&] { return player.currentTime() == 0; })) << name;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(player.currentTime(), 0) << name;
    EXPECT_EQ(player.picture(), nullptr) << name;
    EXPECT_EQ(player.decodedSeeks(), 0u) << name;
    player.pause();
  }
  // And it plays a recording after them.
  player.replace(numberedPart());
  player.seek(3);
  EXPECT_EQ(shownOnceDecoded(player, 1), 89);
}

// A recording the app left behind when it died holds its whole fragments: it plays up to the
// last of them, and a seek past it shows that fragment's last picture.
TEST(MediaPlayerItems, PlaysACutOffRecordingUpToItsLastWholeFragment) {
  const std::vector<double> starts = pictureTimes(cutOffPart());
  ASSERT_GE(starts.size(), 150u);
  ASSERT_LT(starts.size(), 225u);
  const int last = static_cast<int>(starts.size()) - 1;

  MediaPlayer player;
  player.replace(cutOffPart());
  player.seek(1e12);
  EXPECT_EQ(shownOnceDecoded(player, 1), last);
  // Held at the end of what is left, where its sound ends.
  EXPECT_NEAR(player.currentTime(), formatSeconds(cutOffPart()), 0.001);
  EXPECT_GE(player.currentTime(), starts.back());
  player.seek(3.5);
  EXPECT_EQ(shownOnceDecoded(player, 2), 104);
  player.seek(starts.back() - 0.49);
  ASSERT_EQ(shownOnceDecoded(player, 3), last - 15);
  player.play();
  ASSERT_TRUE(eventually([&] { return player.rate() == 0; }));
  EXPECT_EQ(numberShown(player), last);
}

// Setting the function waits for a call in progress; after it, and after the player is gone,
// the old one is never called.
TEST(MediaPlayerItems, NeverCallsAFunctionAfterItWasReplaced) {
  std::atomic<bool> inside{false};
  std::atomic<int> calls{0};
  MediaPlayer player;
  player.onPicture([&] {
    inside = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ++calls;
    inside = false;
  });
  player.replace(numberedPart());
  player.seek(2);
  ASSERT_TRUE(eventually([&] { return inside.load(); }));
  player.onPicture(nullptr);
  EXPECT_FALSE(inside.load());
  const int made = calls.load();
  player.seek(6);
  EXPECT_TRUE(eventually([&] { return numberShown(player) == 179; }));
  EXPECT_EQ(calls.load(), made);

  std::atomic<int> later{0};
  {
    MediaPlayer playing;
    playing.onPicture([&] { ++later; });
    playing.replace(numberedPart());
    playing.play();
    ASSERT_TRUE(eventually([&] { return later.load() > 5; }));
  }
  const int atEnd = later.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(later.load(), atEnd);
}

}  // namespace
}  // namespace PlaybackTests
