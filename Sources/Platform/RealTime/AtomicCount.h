#pragma once

#include <atomic>
#include <cstdint>

namespace Platform {

// A signed 64-bit counter that publishes lock-free buffers between two threads. Reading and
// raising it are full barriers: everything one thread did before raising it is visible to a
// thread that reads the raised value, and nothing a thread does after reading it (or before
// raising it) moves across the read (or the raise). It never moves in memory, so it is neither
// copied nor moved.
class AtomicCount {
 public:
  AtomicCount() = default;
  AtomicCount(const AtomicCount&) = delete;
  AtomicCount& operator=(const AtomicCount&) = delete;

  std::int64_t now() const noexcept {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const std::int64_t value = value_.fetch_add(0, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return value;
  }

  // Adds `amount`, which may be negative.
  void raise(std::int64_t amount) noexcept {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    value_.fetch_add(amount, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
  }

 private:
  mutable std::atomic<std::int64_t> value_{0};
};

}  // namespace Platform
