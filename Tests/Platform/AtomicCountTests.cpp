#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/RealTime/AtomicCount.h"

namespace {

using Platform::AtomicCount;

TEST(AtomicCount, RaisesByAnyAmountFromZero) {
  AtomicCount count;
  EXPECT_EQ(count.now(), 0);
  count.raise(5);
  count.raise(-7);
  EXPECT_EQ(count.now(), -2);
}

TEST(AtomicCount, LosesNoRaiseFromSeveralThreads) {
  AtomicCount count;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&count] {
      for (int i = 0; i < 10000; ++i) count.raise(1);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(count.now(), 40000);
}

}  // namespace
