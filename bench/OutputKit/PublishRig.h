// What the publish benchmarks share: ffmpeg's moving test pictures, a loopback sink that reads
// and discards, the ffmpeg program publishing the same pictures for comparison, and the small
// system calls around them.
#pragma once

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Media/PixelBuffer.h"

namespace OutputKitBench {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int pictureCount = 300;
constexpr double streamSeconds = pictureCount / 30.0;

double clockSeconds(clockid_t clock);
// A socket listening on a free port of 127.0.0.1, which is given.
int loopbackListener(int backlog, int& port);
double childSeconds(const rusage& usage);
// Starts the program with its standard input or output (`fd` 0 or 1) on a pipe whose other end
// is returned; -1 when it could not be started.
int spawnWithPipe(std::vector<std::string> arguments, int fd, pid_t& child);
bool readAll(int fd, std::uint8_t* into, std::size_t size);
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size);
// ffmpeg's moving test picture at 1920×1080, `pictureCount` of them, recorded once as NV12.
const std::vector<Platform::PixelBuffer::Ref>& recordedPictures();
// The ffmpeg program with the same settings as the stream encoders at 1080p, the pictures sent
// to it raw over a pipe, its FLV to a loopback sink; its own CPU time per second of stream.
double publishWithFfmpeg(const std::vector<Platform::PixelBuffer::Ref>& pictures);

// A loopback listener whose one connection is read and thrown away by a thread of its own,
// which keeps its own CPU time.
class DiscardingSink {
 public:
  DiscardingSink() {
    listener_ = loopbackListener(1, port_);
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

}  // namespace OutputKitBench
