/*
 * Carries out the V4l2Calls interface with libv4l2 and plain system calls, turning their -1 and
 * errno into a returned error number. A descriptor opened here is registered with libv4l2, so it
 * is worked and closed through the v4l2_ calls.
 */
#include "Platform/Capture/Camera/V4l2Calls.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

namespace {

class SystemV4l2Calls final : public V4l2Calls {
 public:
  int open(const std::string& path, int& fd) override {
    const int opened = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return errno;
    // The device's own formats only: the library's conversions would hide what it offers.
    if (v4l2_fd_open(opened, V4L2_DISABLE_CONVERSION) < 0) {
      // Kept before the close, which may itself change errno.
      const int error = errno;
      ::close(opened);
      return error;
    }
    fd = opened;
    return 0;
  }

  int ioctl(int fd, unsigned long request, void* argument) override {
    int result = 0;
    do {
      // A signal can interrupt the call before it is done, so it is repeated until it gives a real
      // result.
      result = v4l2_ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
  }

  int mmap(int fd, std::size_t length, std::int64_t offset, void*& mapped) override {
    void* address = v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    if (address == MAP_FAILED) return errno;
    mapped = address;
    return 0;
  }

  void munmap(void* mapped, std::size_t length) override { v4l2_munmap(mapped, length); }

  int poll(int fd, int milliseconds, bool& ready) override {
    pollfd watched{fd, POLLIN, 0};
    const int result = ::poll(&watched, 1, milliseconds);
    // An interrupted wait counts as no error and leaves `ready` as the caller set it.
    if (result < 0) return errno == EINTR ? 0 : errno;
    // Error conditions are looked at before readiness, because poll also returns a positive count
    // for them, with no picture there.
    if (result > 0 && (watched.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return ENODEV;
    ready = result > 0;
    return 0;
  }

  void close(int fd) override { v4l2_close(fd); }
};

}  // namespace

std::shared_ptr<V4l2Calls> V4l2Calls::system() { return std::make_shared<SystemV4l2Calls>(); }

}  // namespace Platform
