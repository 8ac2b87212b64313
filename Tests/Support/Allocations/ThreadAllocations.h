#pragma once

#include <cstdint>

namespace TestSupport {

// How often the calling thread has allocated and freed through operator new and delete since it
// began. This test program replaces the global operators to count them, so a test can prove
// that code meant for a real-time thread does neither.
//
// The replaced operators also guard every `Platform::RealTimeSection`: an allocation or a
// release inside one ends the test program at once with a message naming the section, so every
// test that drives a real-time thread checks it as it runs.
struct ThreadAllocations {
  std::int64_t allocations = 0;
  std::int64_t releases = 0;
  // Of the allocations, those made while a store grew towards its fixed limit inside a
  // `Platform::RealTimeGrowth`: bounded over the store's life, but when the growth comes
  // depends on how long other threads hold what the store gave them.
  std::int64_t grown = 0;
  // The bytes this thread's allocations hold now, less those it freed of other threads' (as the
  // allocator counts them, with its rounding): over a stretch, what the thread kept.
  std::int64_t heldBytes = 0;

  static ThreadAllocations current();

  ThreadAllocations since(const ThreadAllocations& before) const {
    return {allocations - before.allocations, releases - before.releases, grown - before.grown,
            heldBytes - before.heldBytes};
  }
  // The allocations outside such growth.
  std::int64_t unbounded() const { return allocations - grown; }
};

// While it lives, the calling thread may allocate inside a real-time section: for a test
// double's own bookkeeping (a fake that records what it was asked), which stands in for code
// that would not allocate, never for the code under test.
class AllowAllocations {
 public:
  AllowAllocations() noexcept;
  ~AllowAllocations();
  AllowAllocations(const AllowAllocations&) = delete;
  AllowAllocations& operator=(const AllowAllocations&) = delete;

 private:
  bool outer_;
};

}  // namespace TestSupport
