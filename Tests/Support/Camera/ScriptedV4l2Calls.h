#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Capture/Camera/V4l2Calls.h"

namespace TestSupport {

// Capture devices that this machine cannot have (its kernel has no video drivers and no
// loopback module), scripted: the formats they list, the pictures they hand out and the errors
// they answer with. The calls that change a device are recorded in order, as text.
class ScriptedV4l2Calls final : public Platform::V4l2Calls {
 public:
  struct Size {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> intervals;  // (numerator, denominator)
    bool interlaced = false;  // TRY_FMT answers with interlaced fields
  };
  struct Format {
    std::uint32_t fourCC = 0;  // V4L2's code
    std::vector<Size> sizes;
  };
  struct Camera {
    std::vector<Format> formats;
    std::uint32_t colorspace = 0;  // V4L2_COLORSPACE_…
    std::uint32_t quantization = 0;
    bool answersEveryIndex = false;  // a driver that never says a list has ended
  };
  struct Frame {
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint32_t> bytesUsed;  // claimed; the size of `bytes` when absent
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
    bool monotonic = true;
  };

  void add(const std::string& path, Camera camera);
  void deliver(const std::string& path, Frame frame);
  // The request (VIDIOC_…) answers with the error, `times` times (forever when absent).
  void refuse(const std::string& path, unsigned long request, int error,
              std::optional<int> times = std::nullopt);
  // Every later call on the device fails as an unplugged one does.
  void unplug(const std::string& path);
  std::vector<std::string> calls(const std::string& path) const;
  std::size_t ioctlCount(const std::string& path) const;
  // Waits up to ten seconds for the call to be recorded; false when it was not.
  bool waitForCall(const std::string& path, const std::string& call) const;
  bool isOpen(const std::string& path) const;

  int open(const std::string& path, int& fd) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  int mmap(int fd, std::size_t length, std::int64_t offset, void*& mapped) override;
  void munmap(void* mapped, std::size_t length) override;
  int poll(int fd, int milliseconds, bool& ready) override;
  void close(int fd) override;

 private:
  struct Device {
    Camera camera;
    std::deque<Frame> frames;
    std::map<unsigned long, std::pair<int, std::optional<int>>> refusals;
    std::vector<std::string> calls;
    std::size_t ioctls = 0;
    bool unplugged = false;
    int openCount = 0;
    std::uint32_t fourCC = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::vector<std::uint8_t>> buffers;
    std::deque<std::uint32_t> queued;
    bool streaming = false;
  };

  Device* deviceOf(int fd);
  int answer(Device& device, unsigned long request, void* argument);
  static std::uint32_t sizeImage(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height);

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::map<std::string, Device> devices_;
  std::map<int, std::string> open_;
  int nextFD_ = 100;
};

// V4L2's code of the four characters, first character in the lowest byte.
constexpr std::uint32_t v4l2Code(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24);
}

}  // namespace TestSupport
