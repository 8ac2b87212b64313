// What the capture threads do with each picture, on one core, with ffmpeg on the same pictures
// in the same run as the reference: a camera's YUYV and Motion-JPEG pictures of 1080 lines to
// '420v' BT.709 (through the colour fix, as a capture session does), a 2560 × 1440 screen scaled to
// 1920 × 1080 '420v', and screen grabs over MIT-SHM under the benchmark's own Xvfb (a 1080-line
// screen, an unchanged 2560 × 1440 one with the X server's processor time a grab, and a 1080-line
// one with a window of ours left out while the window under it draws). The pictures are ffmpeg's
// testsrc2. The Wayland road: a 2560 × 1440 screen cast from a PipeWire node of the benchmark's
// own (its own daemon and WirePlumber), each new picture taken from the stream and scaled to
// 1080p '420v' on the timing thread, PipeWire's thread's copy of it out of the shared buffer
// given apart ("pipewire_cpu_ms", that thread's processor time a picture); and the tick of a
// screen that does not change. ffmpeg's figure is its CPU time a picture (its own start taken
// off: a run of one picture is timed too); ours are given both as wall time and as the timing
// thread's CPU time ("cpu_ms").
#include <benchmark/benchmark.h>
#include <linux/videodev2.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "InputKit/Contract/ColourFix.h"
#include "Platform/Capture/Camera/CameraFrames.h"
#include "Platform/Capture/Camera/Colorimetry.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Capture/Screen/PipeWireScreenStream.h"
#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Capture/Screen/ScreenScaler.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/PipeWire/FakeScreenCastNode.h"
#include "Support/PipeWire/PipeWireDaemon.h"
#include "Support/TemporaryFolder.h"
#include "Support/X11/TestPattern.h"
#include "Support/X11/TestWindow.h"
#include "Support/X11/XvfbServer.h"

extern char** environ;

namespace {

constexpr int cameraPictures = 30;

// Runs a program to its end; its CPU time in seconds, or a negative number when it failed.
double childSeconds(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
         seconds(before.ru_stime);
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The pictures of a Motion-JPEG stream, split at each start of image.
std::vector<std::vector<std::uint8_t>> jpegsOf(const std::vector<std::uint8_t>& stream) {
  std::vector<std::vector<std::uint8_t>> pictures;
  std::size_t start = 0;
  for (std::size_t i = 2; i + 1 < stream.size(); ++i) {
    if (stream[i] == 0xFF && stream[i + 1] == 0xD8 && stream[i - 2] == 0xFF &&
        stream[i - 1] == 0xD9) {
      pictures.emplace_back(stream.begin() + start, stream.begin() + i);
      start = i;
    }
  }
  pictures.emplace_back(stream.begin() + start, stream.end());
  return pictures;
}

struct Fixtures {
  TestSupport::TemporaryFolder folder;
  std::filesystem::path mjpeg = folder.path() / "pictures.mjpeg";
  std::filesystem::path yuyv = folder.path() / "pictures.yuyv";
  std::filesystem::path screen = folder.path() / "screen.bgr0";
  bool made = false;

  Fixtures() {
    const std::string source = "testsrc2=size=1920x1080:rate=30";
    made = childSeconds({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
                         "-frames:v", std::to_string(cameraPictures), "-pix_fmt", "yuvj422p",
                         "-q:v", "3", "-huffman", "default", "-f", "mjpeg", mjpeg.string()}) >= 0 &&
           childSeconds({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
                         "-frames:v", std::to_string(cameraPictures), "-pix_fmt", "yuyv422", "-f",
                         "rawvideo", yuyv.string()}) >= 0 &&
           childSeconds({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         "testsrc2=size=2560x1440", "-frames:v", "1", "-pix_fmt", "bgr0", "-f",
                         "rawvideo", screen.string()}) >= 0;
  }
};

Fixtures& fixtures() {
  static Fixtures made;
  return made;
}

// Wall and processor time of one piece of work: the machine is shared, so the processor time
// of the timing thread is the figure that compares with ffmpeg's.
class Samples {
 public:
  template <class Work>
  void time(Work&& work) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = threadSeconds();
    work();
    cpu_.push_back((threadSeconds() - cpuStart) * 1000);
    wall_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count());
  }
  void report(benchmark::State& state) {
    InputKitBenchmarks::reportFigures(state, std::move(wall_), "ms");
    InputKitBenchmarks::reportFigures(state, std::move(cpu_), "cpu_ms");
  }

 private:
  static double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  std::vector<double> wall_;
  std::vector<double> cpu_;
};

// As a session does: the camera's picture to '420v' BT.709 from its matrix and range, then the
// colour fix (which finds nothing left to convert).
void convertCamera(benchmark::State& state, std::uint32_t fourCC, std::uint32_t colorspace,
                   const std::vector<std::vector<std::uint8_t>>& pictures) {
  Platform::CameraDevice::Picture picture;
  picture.fourCC = fourCC;
  picture.width = 1920;
  picture.height = 1080;
  picture.bytesPerLine = fourCC == V4L2_PIX_FMT_YUYV ? 1920 * 2 : 0;
  const Platform::Colorimetry colours = Platform::Colorimetry::of(fourCC, colorspace, 0, 0, 0);
  picture.tags = colours.tags;
  picture.fullRange = colours.fullRange;
  Platform::CameraFrames frames;
  InputKit::ColourFix colour;
  Samples samples;
  std::size_t next = 0;
  for (auto _ : state) {
    Platform::PixelBuffer::Ref buffer;
    samples.time([&] {
      buffer = frames.convert(picture, pictures[next]);
      if (buffer) buffer = colour.rec709(buffer);
    });
    if (!buffer) {
      state.SkipWithError("a picture did not convert");
      return;
    }
    next = (next + 1) % pictures.size();
  }
  samples.report(state);
}

void cameraYUYV(benchmark::State& state) {
  if (!fixtures().made) return state.SkipWithError("ffmpeg made no pictures");
  const std::vector<std::uint8_t> all = bytesOf(fixtures().yuyv);
  const std::size_t size = 1920 * 1080 * 2;
  std::vector<std::vector<std::uint8_t>> pictures;
  for (std::size_t at = 0; at + size <= all.size(); at += size) {
    pictures.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                          all.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  convertCamera(state, V4L2_PIX_FMT_YUYV, static_cast<std::uint32_t>(state.range(0)), pictures);
}

void cameraMJPEG(benchmark::State& state) {
  if (!fixtures().made) return state.SkipWithError("ffmpeg made no pictures");
  convertCamera(state, V4L2_PIX_FMT_MJPEG, V4L2_COLORSPACE_DEFAULT,
                jpegsOf(bytesOf(fixtures().mjpeg)));
}

// ffmpeg's CPU time a picture: a long run less a run of one picture, over the pictures between.
void timeFFmpeg(benchmark::State& state, const std::vector<std::string>& input, int loops,
                int pictures, const std::string& filter) {
  const auto run = [&](int count, int loop) {
    std::vector<std::string> arguments = {
        "ffmpeg",          "-loglevel", "error",        "-threads",          "1",
        "-filter_threads", "1",         "-stream_loop", std::to_string(loop)};
    arguments.insert(arguments.end(), input.begin(), input.end());
    for (const std::string& each :
         {std::string("-frames:v"), std::to_string(count), std::string("-vf"), filter,
          std::string("-f"), std::string("null"), std::string("-")}) {
      arguments.push_back(each);
    }
    return childSeconds(arguments);
  };
  std::vector<double> samples;
  for (auto _ : state) {
    const double many = run(pictures, loops);
    const double one = run(1, 0);
    if (many < 0 || one < 0) return state.SkipWithError("ffmpeg failed");
    samples.push_back((many - one) / (pictures - 1) * 1000);
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}

void ffmpegMJPEG(benchmark::State& state) {
  if (!fixtures().made) return state.SkipWithError("ffmpeg made no pictures");
  timeFFmpeg(state, {"-f", "mjpeg", "-i", fixtures().mjpeg.string()}, 3, cameraPictures * 4,
             "format=nv12");
}

void screenScale(benchmark::State& state) {
  if (!fixtures().made) return state.SkipWithError("ffmpeg made no pictures");
  const std::vector<std::uint8_t> pixels = bytesOf(fixtures().screen);
  const Platform::ScreenGrab::Picture picture{pixels.data(), 2560 * 4, 2560, 1440, true};
  Platform::ScreenScaler scaler(1920, 1080);
  Samples samples;
  for (auto _ : state) {
    samples.time([&] { benchmark::DoNotOptimize(scaler.convert(picture)); });
  }
  samples.report(state);
}

void ffmpegScreenScale(benchmark::State& state) {
  if (!fixtures().made) return state.SkipWithError("ffmpeg made no pictures");
  timeFFmpeg(
      state,
      {"-f", "rawvideo", "-pix_fmt", "bgr0", "-s", "2560x1440", "-i", fixtures().screen.string()},
      59, 60, "scale=1920:1080,format=nv12");
}

void screenGrab(benchmark::State& state) {
  TestSupport::XvfbServer server(1920, 1080);
  if (!server.failure().empty()) return state.SkipWithError(server.failure().c_str());
  TestSupport::TestPattern pattern(server.display(), 1920, 1080);
  const auto displays = Platform::Displays(server.display()).online();
  if (displays.empty()) return state.SkipWithError("Xvfb lists no output");
  auto grab = Platform::ScreenGrab::open(server.display(), displays[0]);
  if (!grab) return state.SkipWithError(grab.error().sentence.c_str());
  Samples samples;
  for (auto _ : state) {
    bool grabbed = false;
    samples.time([&] { grabbed = (*grab)->grab().has_value(); });
    if (!grabbed) return state.SkipWithError("the grab failed");
  }
  samples.report(state);
}

// The processor time, in seconds, of this process's thread of that name so far; none without it.
std::optional<double> threadSecondsOf(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm != name) continue;
    double nanoseconds = 0;
    if (std::ifstream(task.path() / "schedstat") >> nanoseconds) return nanoseconds / 1e9;
  }
  return std::nullopt;
}

// A PipeWire daemon and a 2560 × 1440 node of screen pictures, and a stream reading them.
struct WaylandCast {
  TestSupport::PrivateBusDaemon bus;
  TestSupport::PipeWireDaemon daemon{bus.address()};
  std::optional<TestSupport::FakeScreenCastNode> node;
  std::unique_ptr<Platform::PipeWireScreenStream> stream;
  std::string failure;

  WaylandCast() {
    failure = bus.failure().empty() ? daemon.failure() : bus.failure();
    if (!failure.empty()) return;
    node.emplace(daemon.connect(), TestSupport::FakeScreenCastNode::Script{2560, 1440});
    failure = node->failure();
    if (!failure.empty()) return;
    auto opened = Platform::PipeWireScreenStream::open(daemon.connect(), node->node());
    if (!opened) {
      failure = opened.error().sentence;
      return;
    }
    stream = std::move(*opened);
  }

  // The next new picture; waits for it untimed.
  std::optional<Platform::ScreenGrab::Picture> next() {
    for (int waited = 0; waited < 5000; ++waited) {
      auto picture = stream->grab();
      if (!picture) return std::nullopt;
      if (picture->changed) return *picture;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }
};

void waylandCast(benchmark::State& state) {
  WaylandCast cast;
  if (!cast.failure.empty()) return state.SkipWithError(cast.failure.c_str());
  Platform::ScreenScaler scaler(1920, 1080);
  if (!cast.next()) return state.SkipWithError("no picture came");
  const std::optional<double> copyStart = threadSecondsOf("screen.pipewire");
  const std::int64_t sentStart = cast.node->sent();
  Samples samples;
  for (auto _ : state) {
    state.PauseTiming();
    const auto picture = cast.next();
    state.ResumeTiming();
    if (!picture) return state.SkipWithError("the cast ended");
    samples.time([&] { benchmark::DoNotOptimize(scaler.convert(*picture)); });
  }
  const std::optional<double> copyEnd = threadSecondsOf("screen.pipewire");
  const std::int64_t sent = cast.node->sent() - sentStart;
  if (copyStart && copyEnd && sent > 0) {
    state.counters["pipewire_cpu_ms"] = (*copyEnd - *copyStart) * 1000 / static_cast<double>(sent);
  }
  samples.report(state);
}

void waylandUnchanged(benchmark::State& state) {
  WaylandCast cast;
  if (!cast.failure.empty()) return state.SkipWithError(cast.failure.c_str());
  if (!cast.next()) return state.SkipWithError("no picture came");
  cast.node->hold(true);
  // What PipeWire already had on its way is taken before the timing starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  (void)cast.stream->grab();
  Samples samples;
  for (auto _ : state) {
    bool unchanged = false;
    samples.time([&] {
      const auto picture = cast.stream->grab();
      unchanged = picture && !picture->changed;
    });
    if (!unchanged) return state.SkipWithError("the screen changed");
  }
  samples.report(state);
}

// The processor time the process has used so far, in seconds.
double processSeconds(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (file == nullptr) return 0;
  char line[1024] = {};
  const std::size_t read = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  const std::string text(line, read);
  const std::size_t named = text.rfind(')');
  if (named == std::string::npos) return 0;
  // After the name: state and ten more fields, then user and system time in clock ticks.
  unsigned long user = 0;
  unsigned long system = 0;
  if (std::sscanf(text.c_str() + named + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                  &user, &system) != 2) {
    return 0;
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Grabs of a screen on which nothing is drawn: what they cost us and the X server.
void unchangedScreenGrab(benchmark::State& state) {
  TestSupport::XvfbServer server(2560, 1440);
  if (!server.failure().empty()) return state.SkipWithError(server.failure().c_str());
  TestSupport::TestPattern pattern(server.display(), 2560, 1440);
  const auto displays = Platform::Displays(server.display()).online();
  if (displays.empty()) return state.SkipWithError("Xvfb lists no output");
  auto grab = Platform::ScreenGrab::open(server.display(), displays[0]);
  if (!grab || !(*grab)->grab()) return state.SkipWithError("the grab failed");
  Samples samples;
  const double serverBefore = processSeconds(server.pid());
  for (auto _ : state) {
    bool grabbed = false;
    samples.time([&] { grabbed = (*grab)->grab().has_value(); });
    if (!grabbed) return state.SkipWithError("the grab failed");
  }
  const double serverSeconds = processSeconds(server.pid()) - serverBefore;
  samples.report(state);
  state.counters["server_cpu_ms"] = serverSeconds * 1000 / static_cast<double>(state.iterations());
  state.counters["server_cpu_s_in_10s_at_30"] =
      serverSeconds / static_cast<double>(state.iterations()) * 300;
}

// A 1080-line screen with a window of ours over two thirds of it and another program's window
// under ours that draws before every grab, as does the pattern on the root: the grab copies what
// was drawn and puts together, under ours, what lies there.
void grabWithOursLeftOut(benchmark::State& state) {
  using TestSupport::TestWindow;
  TestSupport::XvfbServer server(1920, 1080);
  if (!server.failure().empty()) return state.SkipWithError(server.failure().c_str());
  TestSupport::TestPattern pattern(server.display(), 1920, 1080);
  TestWindow beneath(server.display(), {200, 150, 1000, 600}, 0x336699,
                     TestWindow::Owner::otherProgram);
  TestWindow ours(server.display(), {100, 100, 1280, 720}, 0xFF00FF,
                  TestWindow::Owner::thisProcess);
  const auto displays = Platform::Displays(server.display()).online();
  if (displays.empty()) return state.SkipWithError("Xvfb lists no output");
  auto grab = Platform::ScreenGrab::open(server.display(), displays[0]);
  if (!grab || !(*grab)->grab()) return state.SkipWithError("the grab failed");
  Samples samples;
  std::uint32_t colour = 0;
  const double serverBefore = processSeconds(server.pid());
  for (auto _ : state) {
    beneath.paint(colour += 0x010101);
    pattern.moveSquare(static_cast<int>(colour % 1800), 900);
    bool changed = false;
    samples.time([&] {
      const auto picture = (*grab)->grab();
      changed = picture && picture->changed;
    });
    if (!changed) return state.SkipWithError("the grab saw no change");
  }
  const double serverSeconds = processSeconds(server.pid()) - serverBefore;
  samples.report(state);
  state.counters["server_cpu_ms"] = serverSeconds * 1000 / static_cast<double>(state.iterations());
}

}  // namespace

// A camera that names BT.709, and one that names sRGB (a BT.601 matrix), as most webcams do.
BENCHMARK(cameraYUYV)
    ->Name("Camera/YUYV1080pTo420v")
    ->Arg(V4L2_COLORSPACE_REC709)
    ->Arg(V4L2_COLORSPACE_SRGB)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cameraMJPEG)->Name("Camera/MJPEG1080pTo420v")->Unit(benchmark::kMillisecond);
BENCHMARK(ffmpegMJPEG)
    ->Name("Camera/FFmpegMJPEG1080pToNV12")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(screenScale)->Name("Screen/BGRX2560x1440To1080p420v")->Unit(benchmark::kMillisecond);
BENCHMARK(ffmpegScreenScale)
    ->Name("Screen/FFmpegScale2560x1440To1080pNV12")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(screenGrab)->Name("Screen/Grab1080pOverSHM")->Unit(benchmark::kMillisecond);
BENCHMARK(unchangedScreenGrab)
    ->Name("Screen/GrabUnchanged2560x1440")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);
BENCHMARK(grabWithOursLeftOut)
    ->Name("Screen/Grab1080pOursLeftOut")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(waylandCast)
    ->Name("Screen/WaylandCast2560x1440To1080p420v")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(150);
BENCHMARK(waylandUnchanged)->Name("Screen/WaylandCastUnchanged")->Unit(benchmark::kMillisecond);
