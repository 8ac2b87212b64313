// What the trim screen and the clip service ask of a recording, on a 10-minute 1080p30 recording
// at 16 Mb/s with silent sound, made once at the start in a folder removed at the end (about
// 1.2 GB). Figures: a 5-minute cut against the ffmpeg program's stream copy of the same range
// with its index first (budget: a ratio of 1.2); a strip of 12 pictures 480 wide (budget: a
// median of 300 ms); the first sound of the silent recording against the ffmpeg program decoding
// its sound to nothing (budget: a ratio of 1.2). Both sides of a ratio run in the same round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Pellora/RecordingFrames.h"
#include "Pellora/RecordingSound.h"
#include "Pellora/Trimmer.h"

namespace {

namespace fs = std::filesystem;

constexpr double recordingSeconds = 600;

// Runs a command of the benchmark's own making; whether it succeeded.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string quoted(const fs::path& file) { return "'" + file.string() + "'"; }

// The recording, as the recorder writes it: a minute of moving pictures encoded once, then
// repeated by stream copy to ten minutes.
class Recording {
 public:
  Recording() : folder_(fs::temp_directory_path() / ("tessary-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    const fs::path minute = folder_ / "minute.mp4";
    made_ = run("ffmpeg -v error -y -nostdin -f lavfi -i testsrc2=size=1920x1080:rate=30 "
                "-f lavfi -i anullsrc=sample_rate=48000:channel_layout=stereo -t 60 "
                "-c:v libx264 -preset ultrafast -bf 0 -g 60 -b:v 16M -maxrate 16M -bufsize 16M "
                "-c:a aac -b:a 192k " +
                quoted(minute)) &&
            run("ffmpeg -v error -y -nostdin -stream_loop 9 -i " + quoted(minute) +
                " -c copy -movflags +frag_keyframe+empty_moov+default_base_moof " + quoted(file()));
    fs::remove(minute);
  }
  ~Recording() { fs::remove_all(folder_); }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool made() const { return made_; }
  fs::path file() const { return folder_ / "recording.mp4"; }
  fs::path folder() const { return folder_; }

 private:
  fs::path folder_;
  bool made_ = false;
};

const Recording& recording() {
  static const Recording made;
  return made;
}

template <typename Work>
double secondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void fiveMinuteCutBesideFfmpeg(benchmark::State& state) {
  const Recording& source = recording();
  if (!source.made()) return state.SkipWithError("the recording could not be made");
  const fs::path ours = source.folder() / "cut.mp4";
  const fs::path theirs = source.folder() / "ffmpeg-cut.mp4";
  for (auto _ : state) {
    Pellora::TrimRange range(recordingSeconds);
    range.setStart(150);
    range.setEnd(450);
    bool cut = false;
    const double ourSeconds =
        secondsOf([&] { cut = Pellora::Trimmer::copy(source.file(), range, ours).has_value(); });
    bool copied = false;
    const double theirSeconds = secondsOf([&] {
      copied = run("ffmpeg -v error -y -nostdin -ss 150 -to 450 -i " + quoted(source.file()) +
                   " -c copy -movflags +faststart " + quoted(theirs));
    });
    if (!cut || !copied) return state.SkipWithError("a cut failed");
    state.counters["seconds"] = ourSeconds;
    state.counters["ffmpeg_seconds"] = theirSeconds;
    state.counters["ratio"] = ourSeconds / theirSeconds;
    state.counters["megabytes"] = static_cast<double>(fs::file_size(ours)) / 1e6;
    fs::remove(ours);
    fs::remove(theirs);
  }
}
BENCHMARK(fiveMinuteCutBesideFfmpeg)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

void stripOfTwelveAt480(benchmark::State& state) {
  const Recording& source = recording();
  if (!source.made()) return state.SkipWithError("the recording could not be made");
  for (auto _ : state) {
    const auto pictures = Pellora::RecordingFrames::strip(source.file(), 12, recordingSeconds, 480);
    for (const auto& picture : pictures) {
      if (!picture || picture->width() != 480) return state.SkipWithError("a picture is missing");
    }
  }
}
BENCHMARK(stripOfTwelveAt480)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->UseRealTime();

void firstSoundOfSilenceBesideFfmpeg(benchmark::State& state) {
  const Recording& source = recording();
  if (!source.made()) return state.SkipWithError("the recording could not be made");
  for (auto _ : state) {
    bool never = false;
    const double ourSeconds = secondsOf([&] {
      const auto start = Pellora::RecordingSound::start(source.file());
      never = start && start->isNever();
    });
    bool decoded = false;
    const double theirSeconds = secondsOf([&] {
      decoded = run("ffmpeg -v error -y -nostdin -i " + quoted(source.file()) +
                    " -map 0:a -f f32le /dev/null");
    });
    if (!never || !decoded) return state.SkipWithError("the sound was not read to its end");
    state.counters["seconds"] = ourSeconds;
    state.counters["ffmpeg_seconds"] = theirSeconds;
    state.counters["ratio"] = ourSeconds / theirSeconds;
  }
}
BENCHMARK(firstSoundOfSilenceBesideFfmpeg)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
