#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "Studio/After/ClipFileWork.h"

namespace {

using namespace std::chrono_literals;
using Studio::ClipFileWork;

// The program's end while a recording is being hashed: the hash under way finishes before the
// end returns, the one waiting behind it and any handed over later never start.
TEST(ClipFileWork, TheEndWaitsForThePieceUnderWayAndDropsTheRest) {
  ClipFileWork work;
  std::promise<void> started;
  std::atomic<bool> ending = false;
  std::atomic<bool> finished = false;
  std::atomic<int> laterPieces = 0;
  work.async([&] {
    started.set_value();
    while (!ending) std::this_thread::sleep_for(1ms);
    // Long enough for the end to have been asked for while this piece still runs.
    std::this_thread::sleep_for(200ms);
    finished = true;
  });
  work.async([&] { ++laterPieces; });
  ASSERT_EQ(started.get_future().wait_for(30s), std::future_status::ready);

  ending = true;
  work.end();
  EXPECT_TRUE(finished);
  work.async([&] { ++laterPieces; });
  work.end();
  EXPECT_EQ(laterPieces, 0);
}

}  // namespace
