/*
 * Runs the lock under contention from several threads, then tries it from another thread while it
 * is held and after its release.
 */
#include "Platform/Dispatch/UnfairLock.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(UnfairLock, KeepsSectionsApartAndRefusesATryWhileHeld) {
  Platform::UnfairLock lock;
  long long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5'000; ++i) {
        std::lock_guard guard(lock);
        ++counter;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // 4 threads times 5,000 rounds; a lost increment would leave less.
  EXPECT_EQ(counter, 20'000);

  std::unique_lock held(lock);
  EXPECT_FALSE(std::async(std::launch::async, [&] { return lock.try_lock(); }).get());
  held.unlock();
  EXPECT_TRUE(std::async(std::launch::async, [&] {
                // The thread that took the lock also releases it.
                const bool taken = lock.try_lock();
                if (taken) lock.unlock();
                return taken;
              }).get());
}

}  // namespace
