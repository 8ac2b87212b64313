#pragma once

#include <cstdint>

namespace TestSupport {

// How often the calling thread has allocated and freed through operator new and delete since it
// began. This test program replaces the global operators to count them, so a test can prove
// that code meant for a real-time thread does neither.
struct ThreadAllocations {
  std::int64_t allocations = 0;
  std::int64_t releases = 0;

  static ThreadAllocations current();

  ThreadAllocations since(const ThreadAllocations& before) const {
    return {allocations - before.allocations, releases - before.releases};
  }
};

}  // namespace TestSupport
