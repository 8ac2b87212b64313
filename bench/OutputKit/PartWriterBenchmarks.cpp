// The part writer recording 1080p30 at 16 Mb/s with 192 kb/s sound from moving synthetic
// pictures, beside the ffmpeg program encoding the same pictures with the same settings in the
// same run. Figures: the CPU time each takes per second recorded (all threads, in cores), and
// the writer's over ffmpeg's. The budget is 0.8 of one core and a ratio of 1.2.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "OutputKit/Recorder/PartWriter.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"

// Makes thirty pictures in memory, then records four seconds of them through the part writer
// inside this process and again through a spawned ffmpeg, one after the other so that the two do
// not compete for the processor. Both figures are CPU seconds, but from different sources: the
// difference between two readings of this process for the writer, and the child's own usage at its
// exit for ffmpeg. A side that fails gives NAN, which carries through into the ratio.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int seconds = 4;
// 120 pictures, so the thirty made ones are gone through four times.
constexpr int frames = 30 * seconds;

// User and system time together: 1 s and 700000 us of user time with 0 s and 400000 us of system
// time give 1 + 1.1 = 2.1.
double cpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// RUSAGE_SELF covers all threads of this process, so work the writer does off the calling thread
// is counted, and child processes are left out. The total runs from the start of the process, so
// callers take the difference of two readings.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return cpuSeconds(usage);
}

// A second of moving pictures, shown over and over: a diagonal pattern that slides and a
// colour wash that shifts, so that every picture differs from the one before.
std::vector<Platform::PixelBuffer::Ref> movingPictures() {
  std::vector<Platform::PixelBuffer::Ref> pictures;
  for (int index = 0; index < 30; ++index) {
    auto picture =
        Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
    for (int plane = 0; plane < 2; ++plane) {
      const Platform::PixelPlane& rows = picture->plane(plane);
      for (std::int64_t y = 0; y < rows.rows; ++y) {
        std::uint8_t* row = rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow);
        // The second plane holds interleaved colour pairs and its width counts pairs, so a row has
        // twice as many bytes: 960 pairs are 1920 bytes.
        for (std::int64_t x = 0; x < rows.width * (plane == 0 ? 1 : 2); ++x) {
          // Brightness stays within video range: 16 + at most 199 + at most 19 is 234. For x 100,
          // y 50, index 3 it is 16 + 174 + 1 = 191. Colour swings 40 either side of 128.
          row[x] = static_cast<std::uint8_t>(
              plane == 0 ? 16 + ((x + y + 8 * index) % 200) + ((x * y) >> 12) % 20
                         : 128 + static_cast<int>(40 * std::sin((x + 4 * index) / 50.0)));
        }
      }
    }
    pictures.push_back(picture);
  }
  return pictures;
}

// CPU seconds for the whole recording, from opening the file to destroying the writer; making the
// tone is included, making the pictures is not. NAN when the writer could not be made.
double recordWithPartWriter(const std::vector<Platform::PixelBuffer::Ref>& pictures,
                            const fs::path& part) {
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  // 480 stereo frames, 10 ms at 48 kHz.
  std::vector<float> block(960);
  const double before = processCpuSeconds();
  auto writer =
      OutputKit::PartWriter::make(part, {width, height}, start, {16'000'000, 192'000, 1, false});
  if (!writer) return NAN;
  std::int64_t soundFrames = 0;
  for (int index = 0; index < frames; ++index) {
    (*writer)->append(StreamBase::VideoFrame{pictures[index % 30], start.advanced(index / 30.0)});
    // A picture lasts 1600 sound frames, which is not a whole number of blocks, so sound runs
    // slightly ahead: four blocks after the first picture (1920 frames), then three (3360), then
    // three (4800, level again). After 120 pictures both stand at 192000 frames, exactly four
    // seconds.
    for (; soundFrames < (index + 1) * 1600; soundFrames += 480) {
      for (std::size_t i = 0; i < block.size(); ++i) {
        // Both channels get the same sample, as i / 2 is the frame within the block. A step of
        // 0.0576 radians at 48 kHz is about 440 Hz, the tone ffmpeg is given too.
        block[i] = 0.2f * static_cast<float>(std::sin((soundFrames + i / 2) * 0.0576));
      }
      (*writer)->append(block, start.advanced(static_cast<double>(soundFrames) / 48000));
    }
  }
  std::promise<bool> done;
  (*writer)->finish([&](bool completed) { done.set_value(completed); });
  // Waits for the completion call, which keeps the promise alive while the callback refers to it
  // and brings the finishing work into the measurement.
  done.get_future().get();
  // Destroyed before the second reading, so that its teardown is counted as well.
  writer->reset();
  return processCpuSeconds() - before;
}

// The ffmpeg program on the same pictures, sent to it raw over a pipe; its own CPU time.
double recordWithFfmpeg(const std::vector<Platform::PixelBuffer::Ref>& pictures,
                        const fs::path& file) {
  int pipe[2];
  if (::pipe(pipe) != 0) return NAN;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[0], 0);
  // The child must not keep the writing end, or its own copy would hold the pipe open and it would
  // never read an end of input.
  posix_spawn_file_actions_addclose(&actions, pipe[1]);
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // The sine source has no end of its own; -t cuts the output at four seconds.
  std::vector<std::string> arguments = {"/usr/bin/ffmpeg",
                                        "-v",
                                        "error",
                                        "-y",
                                        "-f",
                                        "rawvideo",
                                        "-pix_fmt",
                                        "nv12",
                                        "-s",
                                        size,
                                        "-r",
                                        "30",
                                        "-i",
                                        "pipe:0",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=frequency=440:sample_rate=48000",
                                        "-t",
                                        std::to_string(seconds),
                                        "-ac",
                                        "2",
                                        "-c:v",
                                        "libx264",
                                        "-preset",
                                        "veryfast",
                                        "-bf",
                                        "0",
                                        "-g",
                                        "60",
                                        "-b:v",
                                        "16M",
                                        "-c:a",
                                        "aac",
                                        "-b:a",
                                        "192k",
                                        "-movflags",
                                        "+empty_moov+default_base_moof",
                                        "-frag_duration",
                                        "1000000",
                                        file.string()};
  // These pointers lead into the strings of arguments, which must stay unchanged until the spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[0]);
  if (spawned != 0) {
    ::close(pipe[1]);
    return NAN;
  }
  for (int index = 0; index < frames; ++index) {
    const Platform::PixelBuffer& picture = *pictures[index % 30];
    for (int plane = 0; plane < 2; ++plane) {
      const Platform::PixelPlane& rows = picture.plane(plane);
      for (std::int64_t y = 0; y < rows.rows; ++y) {
        // Raw nv12 has no padding between rows, so just the 1920 picture bytes of a row are sent,
        // while bytesPerRow leads to the next one. This holds for both planes.
        const std::uint8_t* row = rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow);
        std::size_t left = static_cast<std::size_t>(width);
        while (left > 0) {
          // A pipe may take less than asked: after 500 of 1920 bytes, the next write starts at
          // byte 500 with 1420 left.
          const ssize_t wrote = ::write(pipe[1], row + (width - left), left);
          if (wrote <= 0) break;
          left -= static_cast<std::size_t>(wrote);
        }
      }
    }
  }
  ::close(pipe[1]);
  int status = 0;
  rusage usage{};
  // wait4 rather than waitpid, as it also hands back the usage of this one child.
  wait4(child, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? cpuSeconds(usage) : NAN;
}

void partWriterBesideFfmpeg(benchmark::State& state) {
  const auto pictures = movingPictures();
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("tessary-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (auto _ : state) {
    // A part writer never opens over an existing file: each round records a new one.
    fs::remove(folder / "Part.mp4");
    // Divided by the seconds recorded, CPU time becomes cores: 2.8 s over 4 s is 0.7. With 0.6 for
    // ffmpeg the ratio is about 1.17.
    const double ours = recordWithPartWriter(pictures, folder / "Part.mp4") / seconds;
    const double theirs = recordWithFfmpeg(pictures, folder / "ffmpeg.mp4") / seconds;
    state.counters["cpu_per_second"] = ours;
    state.counters["ffmpeg_cpu_per_second"] = theirs;
    state.counters["ratio"] = ours / theirs;
  }
  fs::remove_all(folder);
}
// One iteration is a full recording by both sides, so the statistics come from repetitions. With
// up to 100 of them, p99 picks the largest figure.
BENCHMARK(partWriterBesideFfmpeg)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->ComputeStatistics("p99", p99);

}  // namespace
