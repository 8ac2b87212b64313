// The stream encoders. Video: 300 recorded moving pictures (ffmpeg's testsrc2, 1920×1080 NV12)
// through the whole publish path: scaling where the encoder is smaller, encoding at 6 Mb/s,
// FLV body, RTMP chunks and a write to a loopback socket that a thread reads and discards.
// Figures: CPU per picture of that path (median, p99), the path's CPU in cores per second of
// stream (budget 0.6 at 1080p), and beside it in the same run the ffmpeg program encoding the
// same pictures with the same settings to a loopback sink, and the ratio (target 1.15).
// Sound: the sound encoder's CPU per second of program sound (budget 25 ms).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Encoder/SoundEncoder.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"

extern char** environ;

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int pictureCount = 300;
constexpr double streamSeconds = pictureCount / 30.0;

double seconds(const timespec& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

double clockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return seconds(now);
}

double childSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Starts the program with its standard input or output (`fd` 0 or 1) on a pipe whose other end
// is returned; -1 when it could not be started.
int spawnWithPipe(std::vector<std::string> arguments, int fd, pid_t& child) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const int theirs = fd == 0 ? ends[0] : ends[1];
  const int ours = fd == 0 ? ends[1] : ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, fd);
  posix_spawn_file_actions_addclose(&actions, ours);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(theirs);
  if (spawned != 0) {
    ::close(ours);
    return -1;
  }
  return ours;
}

bool readAll(int fd, std::uint8_t* into, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, into, size);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, bytes, size);
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// ffmpeg's moving test picture, recorded once as NV12.
const std::vector<Platform::PixelBuffer::Ref>& recordedPictures() {
  static const std::vector<Platform::PixelBuffer::Ref> pictures = [] {
    std::vector<Platform::PixelBuffer::Ref> made;
    pid_t child = 0;
    const int fd = spawnWithPipe(
        {"/usr/bin/ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30",
         "-frames:v", std::to_string(pictureCount), "-pix_fmt", "nv12", "-f", "rawvideo", "pipe:1"},
        1, child);
    if (fd < 0) return made;
    bool whole = true;
    for (int n = 0; n < pictureCount && whole; ++n) {
      auto picture =
          Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
      for (int plane = 0; plane < 2 && whole; ++plane) {
        const Platform::PixelPlane& rows = picture->plane(plane);
        for (std::int64_t y = 0; y < rows.rows && whole; ++y) {
          whole = readAll(fd, rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow), width);
        }
      }
      if (whole) made.push_back(picture);
    }
    ::close(fd);
    int status = 0;
    waitpid(child, &status, 0);
    return made;
  }();
  return pictures;
}

// A loopback listener whose one connection is read and thrown away by a thread of its own,
// which keeps its own CPU time.
class DiscardingSink {
 public:
  DiscardingSink() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    reader_ = std::thread([this] {
      const int connection = ::accept(listener_, nullptr, nullptr);
      std::vector<std::uint8_t> buffer(1 << 16);
      while (connection >= 0 && ::read(connection, buffer.data(), buffer.size()) > 0) {
      }
      if (connection >= 0) ::close(connection);
      cpu_.store(clockSeconds(CLOCK_THREAD_CPUTIME_ID));
    });
  }
  ~DiscardingSink() {
    if (reader_.joinable()) reader_.join();
    ::close(listener_);
  }

  int port() const { return port_; }
  int connect() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
  }
  // The reader's CPU time, once the connection has ended.
  double finish() {
    reader_.join();
    return cpu_.load();
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread reader_;
  std::atomic<double> cpu_{0};
};

struct PublishFigures {
  std::vector<double> pictureSeconds;  // CPU of each picture's whole path
  double cores = NAN;                  // the path's CPU per second of stream
};

PublishFigures publish(const std::vector<Platform::PixelBuffer::Ref>& pictures, int outputHeight) {
  PublishFigures figures;
  DiscardingSink sink;
  const int socket = sink.connect();
  const double before = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  std::uint32_t timestamp = 0;
  const auto send = [&](OutputKit::Bytes body) {
    const OutputKit::RTMPMessage message(OutputKit::RTMPMessage::Kind::video, 1, timestamp,
                                         std::move(body));
    const OutputKit::Bytes chunks = message.chunks(4096);
    writeAll(socket, chunks.data(), chunks.size());
  };
  auto encoder = OutputKit::VideoEncoder::make(
      {outputHeight * 16 / 9, outputHeight}, outputHeight == 1080 ? 6'000'000 : 3'000'000,
      [&](std::optional<OutputKit::StreamPacket> packet, OutputKit::SharedBytes configuration) {
        if (configuration) send(OutputKit::FLVBody::videoConfiguration(*configuration));
        if (packet) send(OutputKit::FLVBody::video(*packet->data, packet->kind.keyframe()));
      });
  if (!encoder) return figures;
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    timestamp = static_cast<std::uint32_t>(n * 1000 / 30);
    const double began = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    (*encoder)->encode({pictures[n], start.advanced(static_cast<double>(n) / 30)}, false);
    figures.pictureSeconds.push_back(clockSeconds(CLOCK_THREAD_CPUTIME_ID) - began);
  }
  encoder->reset();
  ::close(socket);
  const double reader = sink.finish();
  figures.cores = (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - before - reader) / streamSeconds;
  return figures;
}

// The ffmpeg program with the same settings, the pictures sent to it raw over a pipe, its FLV
// to a loopback sink; its own CPU time per second of stream.
double publishWithFfmpeg(const std::vector<Platform::PixelBuffer::Ref>& pictures) {
  DiscardingSink sink;
  pid_t child = 0;
  const int fd = spawnWithPipe({"/usr/bin/ffmpeg",
                                "-v",
                                "error",
                                "-f",
                                "rawvideo",
                                "-pix_fmt",
                                "nv12",
                                "-s",
                                "1920x1080",
                                "-r",
                                "30",
                                "-i",
                                "pipe:0",
                                "-c:v",
                                "libx264",
                                "-preset",
                                "veryfast",
                                "-tune",
                                "zerolatency",
                                "-b:v",
                                "6M",
                                "-maxrate",
                                "7.2M",
                                "-bufsize",
                                "7.2M",
                                "-g",
                                "60",
                                "-bf",
                                "0",
                                "-threads",
                                "1",
                                "-f",
                                "flv",
                                "tcp://127.0.0.1:" + std::to_string(sink.port())},
                               0, child);
  if (fd < 0) return NAN;
  for (const auto& picture : pictures) {
    for (int plane = 0; plane < 2; ++plane) {
      const Platform::PixelPlane& rows = picture->plane(plane);
      for (std::int64_t y = 0; y < rows.rows; ++y) {
        writeAll(fd, rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow), width);
      }
    }
  }
  ::close(fd);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  sink.finish();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? childSeconds(usage) / streamSeconds : NAN;
}

double median(std::vector<double> figures) {
  if (figures.empty()) return NAN;
  std::ranges::sort(figures);
  return figures[figures.size() / 2];
}

void publishPictures(benchmark::State& state) {
  const auto& pictures = recordedPictures();
  if (pictures.size() != pictureCount) {
    state.SkipWithError("ffmpeg gave no test pictures");
    return;
  }
  const int outputHeight = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const PublishFigures ours = publish(pictures, outputHeight);
    state.counters["picture_ms_median"] = median(ours.pictureSeconds) * 1000;
    state.counters["picture_ms_p99"] = p99(ours.pictureSeconds) * 1000;
    state.counters["cores"] = ours.cores;
    if (outputHeight == 1080) {
      const double theirs = publishWithFfmpeg(pictures);
      state.counters["ffmpeg_cores"] = theirs;
      state.counters["ratio"] = ours.cores / theirs;
    }
  }
}
BENCHMARK(publishPictures)
    ->Arg(1080)
    ->Arg(720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->ComputeStatistics("p99", p99);

// One second of program sound a round: 100 blocks of a tone over soft noise.
void encodeSound(benchmark::State& state) {
  auto encoder = OutputKit::SoundEncoder::make(128'000);
  if (!encoder) {
    state.SkipWithError("no sound encoder");
    return;
  }
  std::vector<StreamBase::AudioBlock> blocks;
  std::uint32_t noise = 1;
  for (int n = 0; n < 100; ++n) {
    StreamBase::AudioBlock::Samples samples{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
      noise = noise * 1664525u + 1013904223u;
      const double frame = static_cast<double>(n * 480 + static_cast<int>(i / 2));
      samples[i] = static_cast<float>(0.3 * std::sin(frame * 0.0576) +
                                      0.05 * (static_cast<double>(noise >> 8) / (1 << 24) - 0.5));
    }
    blocks.emplace_back(samples, Platform::MediaTime::invalid());
  }
  const Platform::MediaTime start = Platform::MediaTime::make(1'000'000'000'000, 1'000'000'000);
  std::int64_t block = 0;
  for (auto _ : state) {
    for (int n = 0; n < 100; ++n, ++block) {
      StreamBase::AudioBlock next = blocks[static_cast<std::size_t>(n)];
      next.time = start.advanced(static_cast<double>(block) / 100);
      benchmark::DoNotOptimize(encoder->encode(next));
    }
  }
}
BENCHMARK(encodeSound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(10)
    ->ComputeStatistics("p99", p99);

}  // namespace
