/*
 * Turns captured pictures and two encoder settings into one ffmpeg command line, feeds the child
 * through a pipe and works out cores from the processor time the kernel reports for it. The order
 * is spawn, write, close, wait: the figures exist only once the child has ended, and it ends only
 * after its input does. Failures come back as NAN, never as a low cost.
 */
#include "EncodeFloor.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "../OutputKit/PublishRig.h"

namespace StreamEngineBench {

namespace {

constexpr int picturesPerSecond = 30;

// `to_string` writes six decimals, so 4,500,000 becomes "4.500000M" and no bit of a whole rate is
// lost.
std::string megabits(double bits) { return std::to_string(bits / 1e6) + "M"; }

// One libx264 output as the service's H.264 encoder sets it up: High profile, no B-frames, a
// key frame every two seconds, the bit rate as its own ceiling, BT.709 video-range tags.
std::vector<std::string> output(const EncodeSettings& settings) {
  const auto rate = static_cast<double>(settings.bitRate);
  std::vector<std::string> arguments{"-c:v",       "libx264",
                                     "-preset",    "veryfast",
                                     "-profile:v", "high",
                                     "-b:v",       megabits(rate),
                                     "-maxrate",   megabits(rate),
                                     "-bufsize",   megabits(rate * settings.bufferSeconds),
                                     "-g",         std::to_string(2 * picturesPerSecond),
                                     "-bf",        "0",
                                     "-forced-idr", "1",
                                     "-threads",   std::to_string(settings.threads),
                                     "-color_primaries", "bt709",
                                     "-color_trc", "bt709",
                                     "-colorspace", "bt709",
                                     "-color_range", "tv"};
  if (settings.lowLatency) arguments.insert(arguments.end(), {"-tune", "zerolatency"});
  // ffmpeg applies options to the output named after them, so this must stay last: anything added
  // behind it would fall to the next output.
  arguments.insert(arguments.end(), {"-f", "null", "-"});
  return arguments;
}

}  // namespace

double encodeFloorCores(const ProgramCapture& pictures, const EncodeSettings& recorder,
                        const EncodeSettings& stream) {
  // Without pictures the division at the end would be by zero.
  if (pictures.kept() == 0) return NAN;
  // Raw video has no header, so size, pixel format and rate must stand before `-i`.
  std::vector<std::string> arguments{
      "/usr/bin/ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", "nv12", "-s",
      std::to_string(pictures.width()) + "x" + std::to_string(pictures.height()), "-r",
      std::to_string(picturesPerSecond), "-i", "pipe:0"};
  for (const EncodeSettings* each : {&recorder, &stream}) {
    const std::vector<std::string> more = output(*each);
    arguments.insert(arguments.end(), more.begin(), more.end());
  }
  pid_t child = 0;
  const int fd = OutputKitBench::spawnWithPipe(arguments, 0, child);
  if (fd < 0) return NAN;
  const bool sent = OutputKitBench::writeAll(
      fd, pictures.bytes(), pictures.pictureBytes() * static_cast<std::size_t>(pictures.kept()));
  ::close(fd);
  int status = 0;
  rusage usage{};
  // Waits even when the write failed, so that the child is reaped before the result is judged.
  wait4(child, &status, 0, &usage);
  if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return NAN;
  // With 300 pictures, 10 s at 30 a second, 25 s of processor time give 25 * 30 / 300 = 2.5 cores.
  return OutputKitBench::childSeconds(usage) * picturesPerSecond / pictures.kept();
}

}  // namespace StreamEngineBench
