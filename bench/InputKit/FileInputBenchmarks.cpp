// Playing a video file: what decoding, converting and handing on the pictures (and mixing the
// sound into its ring) cost the machine, beside what ffmpeg's own decoder alone costs for the
// same file, and a paced play at the file's own speed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "InputKit/Adapters/File/FileInput.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "StreamBase/Gain.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::FileConfig;
using InputKit::FileInput;
using Platform::MediaTime;

constexpr std::int64_t second = 1'000'000'000;

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Ten seconds of 1080p30 H.264 with AAC sound, made once.
const std::filesystem::path& film() {
  static const TestSupport::TemporaryFolder folder;
  static const std::filesystem::path file = [] {
    const auto made = folder / "ten seconds.mp4";
    const std::string command =
        std::string(TESSARY_FFMPEG) +
        " -v error -y -nostdin -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 -f lavfi -i "
        "sine=frequency=1000:sample_rate=48000:d=10 -c:v libx264 -preset veryfast -pix_fmt yuv420p "
        "-c:a aac '" +
        made.string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return made;
  }();
  return file;
}

class CountingSink final : public StreamBase::InputSink {
 public:
  void video(const StreamBase::VideoFrame&, const StreamBase::InputKey&) override { ++pictures; }
  void still(const std::optional<StreamBase::VideoFrame>&, const StreamBase::InputKey&) override {}
  void health(const StreamBase::InputHealth&, const StreamBase::InputKey&) override {}
  std::atomic<int> pictures{0};
};

std::shared_ptr<SoundKit::SoundEngine> soundEngine() {
  return std::make_shared<SoundKit::SoundEngine>(
      SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
}

void startAndWait(FileInput& input, std::shared_ptr<StreamBase::InputSink> sink) {
  std::atomic<bool> started{false};
  input.start(std::move(sink), [&started] { started = true; });
  while (!started) std::this_thread::yield();
}

// The whole file as fast as it decodes: the clock moves one picture a pump. The process's CPU
// time a picture, times 30, is the share of one core a 30 a second play takes; ffmpeg decoding
// the same file to NV12 on one thread is measured beside it.
void playTenSecondsUnpaced(benchmark::State& state) {
  const std::filesystem::path& file = film();
  const StreamBase::InputKey key{StreamBase::SourceID("bench-file"), 0};
  for (auto _ : state) {
    std::atomic<std::int64_t> clock{100 * second};
    const auto sink = std::make_shared<CountingSink>();
    const auto input = std::make_shared<FileInput>(
        key, FileConfig{Platform::Url::fromFilePath(file), FileConfig::AtEnd::hold}, soundEngine(),
        [&clock] { return MediaTime::make(clock.load(), second); }, FileInput::Pacing::byHand);
    startAndWait(*input, sink);
    input->play();
    const double before = cpuSeconds(RUSAGE_SELF);
    while (sink->pictures < 300 && clock < 120 * second) {
      clock += second / 30;
      input->pumpNow();
    }
    const double used = cpuSeconds(RUSAGE_SELF) - before;
    const double childBefore = cpuSeconds(RUSAGE_CHILDREN);
    const std::string reference = std::string(TESSARY_FFMPEG) +
                                  " -v error -nostdin -threads 1 -i '" + file.string() +
                                  "' -an -vf format=nv12 -f null -";
    if (std::system(reference.c_str()) != 0) state.SkipWithError("ffmpeg did not decode the file");
    const double ffmpeg = cpuSeconds(RUSAGE_CHILDREN) - childBefore;
    const double pictures = sink->pictures.load();
    state.counters["pictures"] = pictures;
    state.counters["core_share_at_30"] = used / pictures * 30;
    state.counters["ffmpeg_core_share_at_30"] = ffmpeg / 300 * 30;
    state.counters["ms_a_picture"] = used / pictures * 1e3;
    state.counters["ffmpeg_ms_a_picture"] = ffmpeg / 300 * 1e3;
    state.counters["ratio_to_ffmpeg"] = (used / pictures) / (ffmpeg / 300);
  }
}
BENCHMARK(playTenSecondsUnpaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The file played at its own speed on the host clock with the input's own timer.
void playTenSecondsPaced(benchmark::State& state) {
  const std::filesystem::path& file = film();
  const StreamBase::InputKey key{StreamBase::SourceID("bench-file"), 1};
  for (auto _ : state) {
    const auto sink = std::make_shared<CountingSink>();
    const auto input = std::make_shared<FileInput>(
        key, FileConfig{Platform::Url::fromFilePath(file), FileConfig::AtEnd::hold}, soundEngine());
    startAndWait(*input, sink);
    const double before = cpuSeconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    input->play();
    std::this_thread::sleep_for(std::chrono::milliseconds(10'300));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double used = cpuSeconds(RUSAGE_SELF) - before;
    state.counters["pictures"] = sink->pictures.load();
    state.counters["cpu_over_wall"] = used / wall;
  }
}
BENCHMARK(playTenSecondsPaced)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
