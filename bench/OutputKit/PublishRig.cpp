/*
 * Runs ffmpeg as a child process joined by one pipe, in either direction: its output read to make
 * the test pictures, or its input fed to publish them to a local socket. spawnWithPipe sets up
 * both cases, and readAll and writeAll carry whole rows across the pipe. Whoever spawns a child
 * here closes the returned descriptor first and then waits for the child. Failures come back as
 * -1, false, NAN or a shorter list, not as exceptions.
 */
#include "PublishRig.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>

extern char** environ;

namespace OutputKitBench {

namespace {

double seconds(const timespec& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

}  // namespace

// The caller picks the clock, wall or CPU time; 2 s and 500000000 ns read as 2.5.
double clockSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return seconds(now);
}

// The port is left at zero, so the system picks a free one, and getsockname reads it back into
// port. The socket already listens on return, so a client may connect before anyone accepts. The
// caller owns the descriptor.
int loopbackListener(int backlog, int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, backlog);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

double childSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// fd is the child's side: 0 lets the child read what the caller writes, while 1 lets the caller
// read what the child prints. If the pipe is {5, 6} and fd is 0, the child gets 5 as its input and
// 6 is returned. On -1 no end is left open; otherwise the caller closes the result and reaps the
// child.
int spawnWithPipe(std::vector<std::string> arguments, int fd, pid_t& child) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const int theirs = fd == 0 ? ends[0] : ends[1];
  const int ours = fd == 0 ? ends[1] : ends[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, fd);
  // A child that kept this end of its own input pipe would never see the input end.
  posix_spawn_file_actions_addclose(&actions, ours);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent's copy of the child's end goes next, on success too: while it stayed open, a reader
  // here would get no end of file after the child exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(theirs);
  if (spawned != 0) {
    ::close(ours);
    return -1;
  }
  return ours;
}

// A pipe hands over what it has, so a row of 1920 bytes may come as 1000 and then 920. False means
// the end or an error came first, with the buffer perhaps partly filled.
bool readAll(int fd, std::uint8_t* into, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, into, size);
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// False leaves an unknown part of the bytes already sent.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, bytes, size);
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

const std::vector<Platform::PixelBuffer::Ref>& recordedPictures() {
  // Made on the first call and kept for the life of the process, so later calls cost no ffmpeg run
  // and share the same buffers. If ffmpeg does not start, the list stays empty.
  static const std::vector<Platform::PixelBuffer::Ref> pictures = [] {
    std::vector<Platform::PixelBuffer::Ref> made;
    pid_t child = 0;
    const int fd = spawnWithPipe(
        {"/usr/bin/ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30",
         "-frames:v", std::to_string(pictureCount), "-pix_fmt", "nv12", "-f", "rawvideo", "pipe:1"},
        1, child);
    if (fd < 0) return made;
    // Turns false at the first short row and ends all three loops, so a half-filled picture is not
    // added.
    bool whole = true;
    for (int n = 0; n < pictureCount && whole; ++n) {
      auto picture =
          Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
      for (int plane = 0; plane < 2 && whole; ++plane) {
        const Platform::PixelPlane& rows = picture->plane(plane);
        for (std::int64_t y = 0; y < rows.rows && whole; ++y) {
          // Rows arrive packed, width bytes in either plane, and are laid out at the buffer's own
          // stride.
          whole = readAll(fd, rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow), width);
        }
      }
      if (whole) made.push_back(picture);
    }
    ::close(fd);
    // The reading end is closed by now, so a child still writing after an early stop cannot block
    // on a full pipe and hold up this wait.
    int status = 0;
    waitpid(child, &status, 0);
    return made;
  }();
  return pictures;
}

// CPU seconds ffmpeg spends per second of stream. Its input is not paced, so elapsed time says
// nothing here.
double publishWithFfmpeg(const std::vector<Platform::PixelBuffer::Ref>& pictures) {
  // Comes first because its port goes into ffmpeg's output address.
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
  // Called once the child has exited and can send nothing more.
  sink.finish();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? childSeconds(usage) / streamSeconds : NAN;
}

}  // namespace OutputKitBench
