#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Capture/Camera/CaptureFormat.h"
#include "Platform/Capture/Camera/V4l2Calls.h"
#include "Platform/Media/ColourTags.h"
#include "Platform/Time/MediaTime.h"

namespace Platform {

// One V4L2 capture node held open: its formats, the format it is set to, and its pictures
// streamed through memory-mapped buffers. Everything the driver answers is taken as untrusted:
// the listings are bounded, sizes and intervals that make no sense are left out, and a picture
// that claims more bytes than its buffer holds is dropped. Used by one thread at a time.
class CameraDevice {
 public:
  // The pixel formats pictures are taken in, as V4L2 codes.
  static bool isTaken(std::uint32_t fourCC);

  static constexpr std::uint32_t bufferCount = 4;   // asked for
  static constexpr std::uint32_t mostBuffers = 32;  // taken, should the driver insist on more
  static constexpr std::uint32_t mostFormats = 256;
  static constexpr std::uint32_t mostSizes = 64;
  static constexpr std::uint32_t mostIntervals = 64;
  static constexpr std::uint32_t longestSide = 8192;

  // The format the device is set to, as the pictures will carry it.
  struct Picture {
    std::uint32_t fourCC = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytesPerLine = 0;
    ColourTags tags;         // from the device's colorimetry; empty where it names none
    bool fullRange = false;  // 0–255 rather than 16–235
    bool operator==(const Picture&) const = default;
  };

  // One picture in a mapped buffer, valid until it is given back with `release`.
  struct Frame {
    std::span<const std::uint8_t> bytes;
    MediaTime time;  // on the host clock
    std::uint32_t index = 0;
  };

  static Expected<std::unique_ptr<CameraDevice>> open(std::shared_ptr<V4l2Calls> calls,
                                                      const std::string& path);
  ~CameraDevice();
  CameraDevice(const CameraDevice&) = delete;
  CameraDevice& operator=(const CameraDevice&) = delete;

  // The formats of the pixel formats taken, each size with its rates, in the device's order.
  std::vector<CaptureFormat> formats();

  // 0 or the error number; EBUSY when another program holds the device's format.
  int setFormat(const CaptureFormat& format);
  int setFrameDuration(std::int64_t numerator, std::int32_t denominator);
  Expected<Picture> picture();

  // Asks for the buffers, maps them, queues them and starts the stream.
  Expected<void> start();
  // Waits up to `milliseconds` and takes every picture that is there, giving back all but the
  // newest; none when none came (or the one that came was unusable). A failure is the device's
  // error (ENODEV when it was unplugged).
  Expected<std::optional<Frame>> next(int milliseconds);
  void release(const Frame& frame);
  // Ends the stream and unmaps the buffers; nothing happens when it is not streaming.
  void stop();

 private:
  struct Mapped {
    void* address = nullptr;
    std::size_t length = 0;
  };

  CameraDevice(std::shared_ptr<V4l2Calls> calls, int fd) : calls_(std::move(calls)), fd_(fd) {}

  std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes(std::uint32_t fourCC);
  std::vector<CaptureFormat::Rates> rates(std::uint32_t fourCC, std::uint32_t width,
                                          std::uint32_t height);
  bool isInterlaced(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height);
  void unmap();

  std::shared_ptr<V4l2Calls> calls_;
  int fd_;
  std::vector<Mapped> buffers_;
  bool streaming_ = false;
};

}  // namespace Platform
