#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

// Waits, up to `limit`, until the condition holds, looking every 10 ms: for what no callback
// tells.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace TestSupport
