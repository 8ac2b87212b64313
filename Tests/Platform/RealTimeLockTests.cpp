#include "Platform/RealTime/RealTimeLock.h"

#include <gtest/gtest.h>

#include <semaphore>
#include <thread>

namespace {

using Platform::RealTimeLock;
using Platform::RealTimeSection;

TEST(RealTimeLock, KeepsOutOtherHoldersAndMarksOnlyWhileHeld) {
  RealTimeLock lock("deliberate lock");
  std::binary_semaphore holding{0};
  std::binary_semaphore letGo{0};
  const char* held = nullptr;
  std::thread holder([&] {
    const RealTimeLock::Hold hold(lock);
    held = RealTimeSection::current();
    holding.release();
    letGo.acquire();
  });
  holding.acquire();
  EXPECT_STREQ(held, "deliberate lock");
  EXPECT_EQ(RealTimeSection::current(), nullptr);
  letGo.release();
  {
    const RealTimeLock::Hold hold(lock);  // taken once the holder has let go
  }
  holder.join();
  EXPECT_EQ(RealTimeSection::current(), nullptr);
}

// A thread that is not a real-time one, holding a lock a real-time thread takes, ends the test
// program as soon as it allocates or frees under it.
TEST(RealTimeLockDeathTest, AnAllocationOrAReleaseUnderTheLockIsCaughtOnAnyThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RealTimeLock lock("deliberate lock");
  EXPECT_DEATH(
      {
        const RealTimeLock::Hold hold(lock);
        ::operator delete(::operator new(16));
      },
      "operator new inside the real-time section \"deliberate lock\"");
  EXPECT_DEATH(
      {
        void* memory = ::operator new(16);
        const RealTimeLock::Hold hold(lock);
        ::operator delete(memory);
      },
      "operator delete inside the real-time section \"deliberate lock\"");
  { const RealTimeLock::Hold hold(lock); }
  ::operator delete(::operator new(16));  // after the lock is let go
}

}  // namespace
