// The lanes of makes of pages: conversions past the bound wait their turn, and a download never
// waits behind conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "QovVovividir/Slides/MakeLanes.h"

namespace QovVovividir {
namespace {

// Makes that say when they begin and end only when the test lets them.
class HeldMakes {
 public:
  std::function<void()> make(int number) {
    return [this, number] {
      std::unique_lock held(lock_);
      begun_.push_back(number);
      changed_.notify_all();
      changed_.wait(held, [&] { return let_ > number; });
      ++ended_;
      changed_.notify_all();
    };
  }
  // Lets every make numbered below `count` end.
  void letEndBelow(int count) {
    const std::lock_guard held(lock_);
    let_ = count;
    changed_.notify_all();
  }
  // The numbers of the makes begun, once there are `count` of them (a minute at most).
  std::vector<int> whenBegun(std::size_t count) {
    std::unique_lock held(lock_);
    changed_.wait_for(held, std::chrono::minutes(1), [&] { return begun_.size() >= count; });
    return begun_;
  }
  void waitForEnds(int count) {
    std::unique_lock held(lock_);
    changed_.wait_for(held, std::chrono::minutes(1), [&] { return ended_ >= count; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<int> begun_;
  int let_ = 0;
  int ended_ = 0;
};

// The first two makes begin side by side, on two threads, in either order.
std::vector<int> inOrderOfNumber(std::vector<int> begun) {
  const auto firstTwo = static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, begun.size()));
  std::sort(begun.begin(), begun.begin() + firstTwo);
  return begun;
}

TEST(MakeLanes, ConversionsPastTheBoundWaitTheirTurnButADownloadDoesNot) {
  HeldMakes makes;
  const MakeLanes lanes(2);
  lanes.start(MakeKind::conversion, makes.make(0));
  lanes.start(MakeKind::conversion, makes.make(1));
  ASSERT_EQ(makes.whenBegun(2).size(), 2U);
  lanes.start(MakeKind::conversion, makes.make(2));
  lanes.start(MakeKind::download, makes.make(3));

  // The download begins while both turns are taken; the third conversion has not.
  EXPECT_EQ(inOrderOfNumber(makes.whenBegun(3)), (std::vector<int>{0, 1, 3}));

  makes.letEndBelow(1);
  EXPECT_EQ(inOrderOfNumber(makes.whenBegun(4)), (std::vector<int>{0, 1, 3, 2}));
  makes.letEndBelow(4);
  makes.waitForEnds(4);
}

}  // namespace
}  // namespace QovVovividir
