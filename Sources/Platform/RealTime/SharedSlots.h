#pragma once

#include <atomic>

namespace Platform {

// Slots of the lock-free buffers are written by one thread while another may be reading them.
// Each access is a relaxed atomic one, so such a meeting is well defined; the counters'
// barriers order them and the readers' re-checks discard what may have changed underneath.
template <class T>
inline void storeSlot(T& slot, T value) noexcept {
  std::atomic_ref<T>(slot).store(value, std::memory_order_relaxed);
}

template <class T>
inline T loadSlot(const T& slot) noexcept {
  return std::atomic_ref<T>(const_cast<T&>(slot)).load(std::memory_order_relaxed);
}

}  // namespace Platform
