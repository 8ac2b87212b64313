#include "Platform/RealTime/PlanSwap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Support/Allocations/ThreadAllocations.h"

namespace {

using Platform::PlanSwap;

// A plan whose release can be watched through `alive`.
struct Plan {
  std::string name;
  std::shared_ptr<int> life = std::make_shared<int>(0);

  std::weak_ptr<int> alive() const { return life; }
};

TEST(PlanSwap, ReadsTheNewestPlanAndKeepsTheReplacedOneForOneMoreSet) {
  PlanSwap<Plan> swap(Plan{"A"});
  const std::weak_ptr<int> a = swap.plan()->alive();
  EXPECT_EQ(swap.plan()->name, "A");
  swap.set(Plan{"B"});
  const std::weak_ptr<int> b = swap.plan()->alive();
  EXPECT_EQ(swap.plan()->name, "B");
  EXPECT_FALSE(a.expired());  // kept as the previous plan
  swap.set(Plan{"C"});
  EXPECT_EQ(swap.plan()->name, "C");
  EXPECT_TRUE(a.expired());  // released by the second set, on its thread
  EXPECT_FALSE(b.expired());
}

TEST(PlanSwap, AReaderThatHoldsAPlanIsNeverTheOneToReleaseIt) {
  PlanSwap<Plan> swap(Plan{"A"});
  std::shared_ptr<const Plan> held = swap.plan();
  const std::weak_ptr<int> a = held->alive();
  swap.set(Plan{"B"});
  swap.set(Plan{"C"});
  swap.set(Plan{"D"});
  EXPECT_EQ(held->name, "A");  // whole, however many sets came meanwhile
  held.reset();
  EXPECT_FALSE(a.expired());  // the swap still holds it: the reader's release was not the last
  swap.set(Plan{"E"});
  EXPECT_TRUE(a.expired());  // the next set releases it
}

// A plan that shows a torn read: every entry equals the serial number.
struct Numbered {
  int setter;
  int serial;
  std::vector<int> copies;
};

TEST(PlanSwap, ConcurrentReadersSeeWholePlansThatNeverGoBack) {
  constexpr int setters = 2;
  constexpr int plansPerSetter = 3000;
  PlanSwap<Numbered> swap(Numbered{0, -1, std::vector<int>(32, -1)});
  std::atomic<int> settersDone = 0;
  std::atomic<int> faults = 0;
  std::vector<std::thread> threads;
  for (int reader = 0; reader < 2; ++reader) {
    threads.emplace_back([&] {
      int newest[setters] = {-1, -1};
      std::shared_ptr<const Numbered> kept;
      while (settersDone < setters) {
        std::shared_ptr<const Numbered> plan = swap.plan();
        for (int copy : plan->copies) faults += copy != plan->serial;
        faults += plan->serial < newest[plan->setter];
        newest[plan->setter] = plan->serial;
        if (plan->serial % 7 == 0) kept = plan;  // some readers hold plans for longer
      }
    });
  }
  for (int setter = 0; setter < setters; ++setter) {
    threads.emplace_back([&, setter] {
      for (int serial = 0; serial < plansPerSetter; ++serial) {
        swap.set(Numbered{setter, serial, std::vector<int>(32, serial)});
      }
      ++settersDone;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults, 0);
  EXPECT_EQ(swap.plan()->copies.size(), 32u);
}

TEST(PlanSwap, TheReadingThreadNeitherAllocatesNorFrees) {
  PlanSwap<Numbered> swap(Numbered{0, 0, std::vector<int>(256, 0)});
  std::atomic<bool> reading = true;
  std::atomic<bool> started = false;
  TestSupport::ThreadAllocations counted;
  std::int64_t reads = 0;
  std::thread reader([&] {
    // The plan is held from one read to the next, as a render thread holds its frame's plan, so
    // every read also drops a plan that has meanwhile been replaced.
    std::shared_ptr<const Numbered> held = swap.plan();
    const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
    started = true;
    while (reading) {
      held = swap.plan();
      ++reads;
    }
    held = swap.plan();
    counted = TestSupport::ThreadAllocations::current().since(before);
  });
  while (!started) std::this_thread::yield();
  for (int serial = 1; serial <= 5000; ++serial) {
    swap.set(Numbered{0, serial, std::vector<int>(256, serial)});
  }
  reading = false;
  reader.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(counted.allocations, 0);
  EXPECT_EQ(counted.releases, 0);
  // The counting itself works: the setting thread did allocate and free.
  const TestSupport::ThreadAllocations here = TestSupport::ThreadAllocations::current();
  EXPECT_GT(here.allocations, 5000);
  EXPECT_GT(here.releases, 4000);
}

}  // namespace
