/*
 * Checks the mark that a RealTimeSection puts on its thread for as long as its scope lasts, and
 * the test programs' operator new and delete, which act on that mark. The tests read current()
 * before, inside and after nested scopes, then allocate under two exemptions, one for test doubles
 * and one for stores that grow to a limit. The death tests show what happens without an exemption.
 */
#include "Platform/RealTime/RealTimeSection.h"

#include <gtest/gtest.h>

#include <semaphore>
#include <string>
#include <thread>

#include "Support/Allocations/ThreadAllocations.h"

namespace {

using Platform::RealTimeSection;

TEST(RealTimeSection, MarksTheCallingThreadOnlyAndNamesTheOutermostSection) {
  EXPECT_EQ(RealTimeSection::current(), nullptr);
  // The semaphores make the other thread look while this one is inside its section; without them
  // it could look too early or too late, and its null would prove nothing.
  std::binary_semaphore inside{0};
  std::binary_semaphore looked{0};
  // Not null at first, so the null expected at the end must have been written by the other thread.
  const char* elsewhere = "";
  std::thread other([&] {
    inside.acquire();
    elsewhere = RealTimeSection::current();
    looked.release();
  });
  {
    const RealTimeSection tick("live tick");
    EXPECT_STREQ(RealTimeSection::current(), "live tick");
    {
      const RealTimeSection fanOut("live delivery");
      EXPECT_STREQ(RealTimeSection::current(), "live tick");
    }
    EXPECT_STREQ(RealTimeSection::current(), "live tick");
    inside.release();
    looked.acquire();
  }
  other.join();
  EXPECT_EQ(elsewhere, nullptr);
  EXPECT_EQ(RealTimeSection::current(), nullptr);
}

TEST(RealTimeSection, ATestDoubleMayAllocateInsideOneWhenItSaysSo) {
  const RealTimeSection section("fake sink");
  const TestSupport::AllowAllocations allow;
  const std::string made(100, 'x');
  EXPECT_EQ(made.size(), 100u);
}

TEST(RealTimeSection, AStoreGrowingToItsLimitMayAllocateInsideOneAndIsCountedApart) {
  const RealTimeSection section("pool growth");
  const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
  {
    // While the growth object lives, the section is hidden from current(); its name comes back
    // when the block ends.
    const Platform::RealTimeGrowth growth;
    EXPECT_EQ(RealTimeSection::current(), nullptr);
    EXPECT_TRUE(Platform::RealTimeGrowth::underway());
    ::operator delete(::operator new(16));
  }
  EXPECT_FALSE(Platform::RealTimeGrowth::underway());
  EXPECT_STREQ(RealTimeSection::current(), "pool growth");
  const TestSupport::ThreadAllocations during =
      TestSupport::ThreadAllocations::current().since(before);
  // The one operator new counts as an allocation and as growth, which leaves 0 unbounded.
  EXPECT_EQ(during.allocations, 1);
  EXPECT_EQ(during.grown, 1);
  EXPECT_EQ(during.unbounded(), 0);
}

// The test programs' operator new and delete end the program when a real-time section
// allocates or frees, naming what did it and the section.
TEST(RealTimeSectionDeathTest, AnAllocationOrAReleaseInsideASectionIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const RealTimeSection section("deliberate");
        ::operator delete(::operator new(16));
      },
      "operator new inside the real-time section \"deliberate\"");
  // The memory is taken before the section begins, so only its release can end the program.
  EXPECT_DEATH(
      {
        void* memory = ::operator new(16);
        const RealTimeSection section("deliberate");
        ::operator delete(memory);
      },
      "operator delete inside the real-time section \"deliberate\"");
  // Outside a section nothing happens.
  ::operator delete(::operator new(16));
}

}  // namespace
