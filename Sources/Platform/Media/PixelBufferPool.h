#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Buffers of one size and format, at most `limit` of them in use at once. A buffer goes back to
// its pool when its last reference goes and is handed out again later, so a steady producer
// allocates nothing once the pool has grown to what it needs: taking a buffer, the reference to
// it included, touches only memory the pool already owns, takes no lock and may happen on a
// real-time thread. Buffers are made on first need, never more than `limit`, and stay until the
// pool and every buffer taken from it are gone (a buffer may outlive the pool object). Any
// thread may take buffers and release them.
class PixelBufferPool {
 public:
  // Width and height at least 1, limit at least 1 (the program stops otherwise).
  PixelBufferPool(std::int64_t width, std::int64_t height, PixelFormat format, int limit);

  PixelBufferPool(const PixelBufferPool&) = delete;
  PixelBufferPool& operator=(const PixelBufferPool&) = delete;
  ~PixelBufferPool();

  std::int64_t width() const;
  std::int64_t height() const;
  PixelFormat format() const;
  int limit() const;

  // A buffer nobody holds, without colour tags or light levels and with whatever pixels its last
  // user left; none when `limit` buffers are in use or memory for a new one cannot be had.
  PixelBuffer::Ref take() const;

 private:
  struct Slot;
  struct Shared;
  template <class T>
  struct SlotAllocator;

  std::shared_ptr<Shared> shared_;
};

}  // namespace Platform
