#include "Platform/Media/PixelBufferPool.h"

#include <atomic>
#include <cstddef>
#include <new>

#include "Platform/Base/Precondition.h"
#include "Platform/Media/PooledBuffers.h"
#include "Platform/RealTime/RealTimeSection.h"

namespace Platform {

namespace {

// Room for the reference count of one handed-out buffer; checked against the real size where
// the count is made, at compile time.
constexpr std::size_t countBytes = 96;

// The buffer stays in its slot; only the reference count ends with the last holder. Named, so
// that a buffer can be told to be pooled by its deleter.
struct KeepInSlot {
  void operator()(PixelBuffer*) const {}
};

}  // namespace

struct PixelBufferPool::Slot {
  std::atomic<bool> busy{false};
  // Made the first time the slot is used, kept until the pool goes.
  std::unique_ptr<PixelBuffer> buffer;
  alignas(std::max_align_t) std::byte count[countBytes];
};

struct PixelBufferPool::Shared {
  std::int64_t width;
  std::int64_t height;
  PixelFormat format;
  int limit;
  std::unique_ptr<Slot[]> slots;
};

// Places the reference count of a handed-out buffer in its slot, so that taking a buffer
// allocates nothing. The slot is free again only when the count itself is gone: that is the
// last time a release touches the slot's memory. Each count keeps the pool's slots alive.
template <class T>
struct PixelBufferPool::SlotAllocator {
  using value_type = T;

  Slot* slot;
  std::shared_ptr<Shared> shared;

  SlotAllocator(Slot* s, std::shared_ptr<Shared> owner) : slot(s), shared(std::move(owner)) {}
  template <class U>
  SlotAllocator(const SlotAllocator<U>& other) : slot(other.slot), shared(other.shared) {}

  T* allocate(std::size_t n) {
    static_assert(sizeof(T) <= countBytes && alignof(T) <= alignof(std::max_align_t),
                  "a slot has no room for the reference count");
    TESSARY_PRECONDITION(n == 1, "a slot holds one reference count");
    return reinterpret_cast<T*>(slot->count);
  }

  void deallocate(T*, std::size_t) { slot->busy.store(false, std::memory_order_release); }

  template <class U>
  bool operator==(const SlotAllocator<U>& other) const {
    return slot == other.slot;
  }
};

PixelBufferPool::PixelBufferPool(std::int64_t width, std::int64_t height, PixelFormat format,
                                 int limit) {
  TESSARY_PRECONDITION(width >= 1 && height >= 1, "a pixel buffer pool needs a size");
  TESSARY_PRECONDITION(limit >= 1, "a pixel buffer pool needs room for a buffer");
  shared_ = std::make_shared<Shared>(Shared{
      width, height, format, limit, std::make_unique<Slot[]>(static_cast<std::size_t>(limit))});
}

PixelBufferPool::~PixelBufferPool() = default;

std::int64_t PixelBufferPool::width() const { return shared_->width; }
std::int64_t PixelBufferPool::height() const { return shared_->height; }
PixelFormat PixelBufferPool::format() const { return shared_->format; }
int PixelBufferPool::limit() const { return shared_->limit; }

PixelBuffer::Ref PixelBufferPool::take() const {
  for (int index = 0; index < shared_->limit; ++index) {
    Slot& slot = shared_->slots[static_cast<std::size_t>(index)];
    bool expected = false;
    if (slot.busy.load(std::memory_order_relaxed) ||
        !slot.busy.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
      continue;
    }
    if (!slot.buffer) {
      // A pool grows to its working set on first need, never beyond its limit, so this is the
      // one allocation a real-time taker may make: bounded over the pool's life.
      const RealTimeGrowth growth;
      try {
        slot.buffer.reset(new PixelBuffer(shared_->width, shared_->height, shared_->format));
      } catch (const std::bad_alloc&) {
        slot.busy.store(false, std::memory_order_release);
        return nullptr;
      }
    }
    slot.buffer->setColourTags({});
    slot.buffer->setLightLevels({});
    return PixelBuffer::Ref(slot.buffer.get(), KeepInSlot(),
                            SlotAllocator<PixelBuffer>(&slot, shared_));
  }
  return nullptr;
}

bool isPooled(const PixelBuffer::Ref& buffer) {
  return std::get_deleter<KeepInSlot>(buffer) != nullptr;
}

}  // namespace Platform
