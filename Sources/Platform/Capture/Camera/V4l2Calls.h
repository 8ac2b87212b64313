#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// The system calls a capture device is worked through, so that a test can stand in for a device
// this machine cannot have. Every call answers with 0 or the error number (`errno`).
class V4l2Calls {
 public:
  virtual ~V4l2Calls() = default;

  // Opens the node for reading and writing without blocking; the descriptor into `fd`.
  virtual int open(const std::string& path, int& fd) = 0;
  virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
  // Maps `length` bytes of the device's buffer at `offset` for reading; the address into `mapped`.
  virtual int mmap(int fd, std::size_t length, std::int64_t offset, void*& mapped) = 0;
  virtual void munmap(void* mapped, std::size_t length) = 0;
  // Waits up to `milliseconds` for a picture; `ready` is whether one is there.
  virtual int poll(int fd, int milliseconds, bool& ready) = 0;
  virtual void close(int fd) = 0;

  // The real calls, through libv4l2 with its format conversion turned off.
  static std::shared_ptr<V4l2Calls> system();
};

}  // namespace Platform
