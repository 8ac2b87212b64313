#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Base/Precondition.h"

namespace Platform {

// A fixed-capacity ring that carries items from one producing thread to one consuming thread
// without a lock: the way a real-time thread hands pictures, sound, requests or log notes to a
// thread that may take its time. Every slot is made with the ring, so pushing allocates
// nothing; when the ring is full the item is refused and counted, never waited for.
//
// One thread at a time pushes and one thread at a time pops (handing either role from one
// thread to another needs a lock or another synchronisation between them). Whatever a popped
// slot held is taken out by the consumer and the slot is reset there, so the producer never
// frees what it overwrites. `T` is default-constructible and movable.
template <class T>
class RealTimeInbox {
 public:
  // At least one slot (the program stops otherwise).
  explicit RealTimeInbox(std::size_t capacity) : slots_(capacity) {
    TESSARY_PRECONDITION(capacity > 0, "an inbox has at least one slot");
  }
  RealTimeInbox(const RealTimeInbox&) = delete;
  RealTimeInbox& operator=(const RealTimeInbox&) = delete;

  std::size_t capacity() const noexcept { return slots_.size(); }

  // Producer: puts the item into the next free slot (moved when given as an rvalue). False
  // when every slot is taken: the item is then left as it was and counted as dropped.
  template <class U>
  bool push(U&& item) {
    const std::uint64_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= slots_.size()) {
      dropped_.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    slots_[head % slots_.size()] = std::forward<U>(item);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Consumer: the oldest item, none when the ring is empty.
  std::optional<T> pop() {
    const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
    T& slot = slots_[tail % slots_.size()];
    std::optional<T> item(std::move(slot));
    slot = T{};
    tail_.store(tail + 1, std::memory_order_release);
    return item;
  }

  // Items pushed and not yet popped; only a moment's reading when the other side is busy.
  std::size_t size() const noexcept {
    return static_cast<std::size_t>(head_.load(std::memory_order_acquire) -
                                    tail_.load(std::memory_order_acquire));
  }

  // Items refused because the ring was full, since it was made.
  std::int64_t dropped() const noexcept { return dropped_.load(std::memory_order_relaxed); }

 private:
  // The producer's and the consumer's counters on lines of their own, so that neither side's
  // writes slow the other's reads of its own counter.
  static constexpr std::size_t line = 64;

  std::vector<T> slots_;
  alignas(line) std::atomic<std::uint64_t> head_{0};  // items pushed
  alignas(line) std::atomic<std::uint64_t> tail_{0};  // items popped
  alignas(line) std::atomic<std::int64_t> dropped_{0};
};

}  // namespace Platform
