// The media player's exact seek on a 1080p30 part of the recorder's own writing at 16 Mb/s, of
// pictures with fine moving detail, a key picture every 2 s: a seek 1.9 s after a key picture
// decodes the 57 pictures before the one shown. Figures: the time from the seek to its picture (the
// median of the repetitions), and how many seeks are decoded when 50 come in one burst, as a drag
// gives them (at most 2: the one running and the newest).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Playback/MediaPlayer.h"
#include "Support/Media/NumberedRecording.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::NumberedRecording;

// The sound encoder's priming comes before everything in a part, pictures too.
constexpr double priming = 1024 / 48000.0;

class Part {
 public:
  Part() : folder_(fs::temp_directory_path() / ("tessary-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    NumberedRecording::Plan plan;
    plan.seconds = 10;
    plan.width = 1920;
    plan.height = 1080;
    plan.videoBitRate = 16'000'000;
    plan.moving = true;
    failure_ = NumberedRecording::write(file(), plan);
  }
  ~Part() { fs::remove_all(folder_); }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;

  const std::string& failure() const { return failure_; }
  fs::path file() const { return folder_ / "Morning worship 2026-12-20 10.30.00.mp4"; }

 private:
  fs::path folder_;
  std::string failure_;
};

const Part& part() {
  static const Part made;
  return made;
}

// Tells when the player's picture changes.
class PictureWait {
 public:
  explicit PictureWait(Platform::MediaPlayer& player) : player_(player) {
    player_.onPicture([this] {
      const std::lock_guard held(mutex_);
      ++changes_;
      changed_.notify_all();
    });
  }
  ~PictureWait() { player_.onPicture(nullptr); }
  PictureWait(const PictureWait&) = delete;
  PictureWait& operator=(const PictureWait&) = delete;

  int changes() {
    const std::lock_guard held(mutex_);
    return changes_;
  }
  void waitPast(int changes) {
    std::unique_lock held(mutex_);
    changed_.wait(held, [&] { return changes_ > changes; });
  }

 private:
  Platform::MediaPlayer& player_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int changes_ = 0;
};

std::optional<int> numberShown(const Platform::MediaPlayer& player) {
  const auto picture = player.picture();
  return picture ? NumberedRecording::numberOf(*picture) : std::nullopt;
}

void BM_PlayerSeek(benchmark::State& state) {
  if (!part().failure().empty()) return state.SkipWithError(part().failure().c_str());
  Platform::MediaPlayer player;
  PictureWait pictures(player);
  player.replace(part().file());
  pictures.waitPast(1);  // cleared, then the first picture
  // 1.9 s after the key pictures at 4 s and 6 s, in turn, so that no seek finds its picture
  // where the last one left the decoder.
  int round = 0;
  for (auto _ : state) {
    const double keyPicture = round++ % 2 == 0 ? 4 : 6;
    const int before = pictures.changes();
    const auto start = std::chrono::steady_clock::now();
    player.seek(keyPicture + priming + 1.91);
    pictures.waitPast(before);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (numberShown(player) != static_cast<int>(keyPicture) * 30 + 57) {
      return state.SkipWithError("the seek showed another picture");
    }
  }

  // A drag: 50 seeks at once, 0.15 s apart, the last in picture 255's span.
  const std::uint64_t decodedBefore = player.decodedSeeks();
  for (int step = 49; step >= 0; --step) player.seek(8.51 + priming - 0.15 * step);
  for (int seen = pictures.changes(); numberShown(player) != 255; seen = pictures.changes()) {
    pictures.waitPast(seen);
  }
  // The count follows the picture at once; nothing more is decoded after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  state.counters["burst_decodes"] = static_cast<double>(player.decodedSeeks() - decodedBefore);
}
BENCHMARK(BM_PlayerSeek)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->UseManualTime();

}  // namespace
