#include "Platform/Dispatch/ExitGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace {

using Platform::ExitGate;

// Shutting waits for a pass taken on another thread, refuses new ones (also a second pass of a
// thread inside) while it waits, and returns once the last is let go.
TEST(ExitGate, ShuttingWaitsForThoseInsideAndKeepsEveryoneElseOut) {
  ExitGate gate;
  std::promise<void> inside;
  std::promise<void> release;
  std::promise<bool> nestedWhileShutting;
  std::thread user([&] {
    const ExitGate::Pass pass = gate.enter();
    EXPECT_TRUE(pass);
    inside.set_value();
    release.get_future().wait();
    const ExitGate::Pass nested = gate.enter();
    nestedWhileShutting.set_value(static_cast<bool>(nested));
  });
  inside.get_future().wait();
  std::future<void> shut = std::async(std::launch::async, [&gate] { gate.shut(); });
  EXPECT_EQ(shut.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "the gate shut with a thread inside";
  // Until the shutting thread has marked the gate, a new pass may still be had; once it is
  // refused, every later one is.
  std::optional<bool> outside;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const ExitGate::Pass pass = gate.enter();
    if (!pass) {
      outside = false;
      break;
    }
  }
  EXPECT_EQ(outside, false) << "a new pass was still given while the gate was being shut";
  release.set_value();
  EXPECT_FALSE(nestedWhileShutting.get_future().get());
  user.join();
  EXPECT_EQ(shut.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(gate.enter());
  gate.shut();  // again: at once
}

TEST(ExitGate, AGateNobodyIsInsideShutsAtOnce) {
  ExitGate gate;
  { EXPECT_TRUE(gate.enter()); }
  gate.shut();
  EXPECT_FALSE(gate.enter());
}

}  // namespace
