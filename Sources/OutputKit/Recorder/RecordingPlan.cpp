/*
 * Turns figures about a recording's volume into the limits it has to keep to: free bytes, reserve,
 * time left and part size. The overloads that take a folder or presets only fetch the numbers; the
 * arithmetic sits in those that take plain values, which read no file system. `secondsLeft` takes
 * what `freeBytes`, `reserve` and `bytesPerSecond` work out.
 */
#include "OutputKit/Recorder/RecordingPlan.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "Platform/Files/VideosFolder.h"
#include "Platform/Files/Volume.h"

namespace OutputKit {

std::filesystem::path RecordingPlan::folder() { return Platform::videosFolder() / "Tessary"; }

std::int64_t RecordingPlan::size(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return 0;
  return static_cast<std::int64_t>(status.st_size);
}

double RecordingPlan::bytesPerSecond(RecordingQuality quality, SoundQuality sound) {
  return bytesPerSecond(quality.videoBitRate(), sound);
}

double RecordingPlan::bytesPerSecond(std::int64_t videoBitRate, SoundQuality sound) {
  return static_cast<double>(videoBitRate + 2 * std::int64_t{sound.bitRatePerChannel()}) / 8;
}

std::optional<std::int64_t> RecordingPlan::freeBytes(const std::filesystem::path& recordings) {
  return Platform::Volume::availableBytes(Platform::Volume::nearestFolder(recordings));
}

std::int64_t RecordingPlan::reserve(const std::filesystem::path& recordings) {
  const auto device = Platform::Volume::device(Platform::Volume::nearestFolder(recordings));
  if (!device) return reservedBytes;
  bool systemKnown = false;
  for (const char* system : {"/", "/var"}) {
    const auto systemDevice = Platform::Volume::device(system);
    if (systemDevice == device) return reservedBytes;
    systemKnown = systemKnown || systemDevice.has_value();
  }
  // The smaller reserve needs proof that the volume is another one: when neither system path can
  // be read, the larger one applies.
  return systemKnown ? floorBytes : reservedBytes;
}

double RecordingPlan::secondsLeft(std::int64_t freeBytes, double bytesPerSecond,
                                  std::int64_t reserved) {
  // Needs a rate above 0. With 1,300,000,000 bytes free, 300,000,000 reserved and 1,000,000 a
  // second, 1000 seconds are left.
  return static_cast<double>(std::max<std::int64_t>(freeBytes - reserved, 0)) / bytesPerSecond;
}

double RecordingPlan::secondsLeft(std::int64_t freeBytes, RecordingQuality quality,
                                  SoundQuality sound, std::int64_t reserved) {
  return secondsLeft(freeBytes, bytesPerSecond(quality, sound), reserved);
}

std::optional<std::int64_t> RecordingPlan::partLimit(int fileSizeBits) {
  if (fileSizeBits < 1 || fileSizeBits > 47) return std::nullopt;
  // One bit goes to the sign: 32 bits allow 2,147,483,647 bytes, which gives a limit of
  // 1,879,048,191.
  const std::int64_t largestFile = (std::int64_t{1} << (fileSizeBits - 1)) - 1;
  if (largestFile > splitMargin) return largestFile - splitMargin;
  // Closing a part at the margin would close it at every check.
  const std::int64_t half = largestFile / 2;
  // Reached for 1 and 2 bits, whose largest files are 0 and 1 byte.
  if (half == 0) return std::nullopt;
  return half;
}

std::optional<std::int64_t> RecordingPlan::partLimit(const std::filesystem::path& recordings) {
  return partLimit(Platform::Volume::fileSizeBits(Platform::Volume::nearestFolder(recordings)));
}

std::optional<std::string> RecordingPlan::shortParts(std::optional<std::int64_t> partLimit,
                                                     double bytesPerSecond) {
  // At 2,032,000 bytes a second a limit of 1,879,048,191 holds about 924 seconds and gets the
  // sentence; exactly 1200 seconds would not.
  if (!partLimit || !(static_cast<double>(*partLimit) / bytesPerSecond < shortPartSeconds)) {
    return std::nullopt;
  }
  return std::string(shortPartsSentence);
}

}  // namespace OutputKit
