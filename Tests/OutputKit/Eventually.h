#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace OutputKitTests {

// Waits, up to ten seconds, until the condition holds: for what no callback tells.
inline bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace OutputKitTests
