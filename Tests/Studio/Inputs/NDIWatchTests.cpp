#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputKit/Contract/NDIConfig.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Studio/Support/NDIInputsFixture.h"

namespace {

using namespace NDIInputsFixtures;

// The watch on the virtual clock, its searches on a queue of their own that runs only when the
// test says so, as a search that takes its time would.
class NDIWatchTest : public NDIInputsTest {
 protected:
  void open(const List& ndiInputs) { openWith(ndiInputs, searches); }

  // A search that counts its calls and finds the names of `found`.
  InputActions::NDISearch counting() {
    return [this, held = token] {
      ++searched;
      return found;
    };
  }
  int looked() const {
    const auto seen = actions->ndiSeen().find(SourceID("lyrics"));
    return seen == actions->ndiSeen().end() ? 0 : seen->second.looks;
  }
  // Moves the clock on, letting every search handed over meanwhile answer at once.
  void pass(double seconds) {
    main.advance(seconds);
    searches.runUntilIdle();
    main.runUntilIdle();
  }

  Platform::ManualMainQueue searches;
  Names found = {"PROJ-PC (Notes)"};
  int searched = 0;
  std::shared_ptr<int> token = std::make_shared<int>(0);
};

TEST_F(NDIWatchTest, LooksThreeSecondsAfterEachSearchHasAnswered) {
  open({ndi("lyrics", "HALL-PC (Lyrics)")});
  actions->watchNDI(counting());
  main.runUntilIdle();
  EXPECT_EQ(searched, 0) << "the search runs off the main queue";
  searches.runUntilIdle();
  EXPECT_EQ(searched, 1);
  EXPECT_EQ(looked(), 0) << "the look is the main queue's";
  main.runUntilIdle();
  EXPECT_EQ(looked(), 1);

  pass(2.9);
  EXPECT_EQ(searched, 1);
  main.advance(0.1);
  // The search takes five seconds to answer: nothing happens meanwhile.
  main.advance(5);
  EXPECT_EQ(looked(), 1);
  searches.runUntilIdle();
  EXPECT_EQ(searched, 2);
  main.runUntilIdle();
  EXPECT_EQ(looked(), 2);
  pass(2.9);
  EXPECT_EQ(searched, 2) << "the sleep counts from the look";
  pass(0.1);
  EXPECT_EQ(searched, 3);
  EXPECT_EQ(looked(), 3);
  EXPECT_FALSE(actions->ndiWatch()->isCancelled());
}

TEST_F(NDIWatchTest, SearchesNothingWhileTheListHasNoNDIInput) {
  open({});
  actions->watchNDI(counting());
  for (int round = 0; round < 10; ++round) pass(3);
  EXPECT_EQ(searched, 0);

  ASSERT_FALSE(actions->addSource(InputKit::NDIConfig{"HALL-PC (Lyrics)"}, "", {}));
  pass(3);
  EXPECT_EQ(searched, 1) << "the next pass finds the new input";
}

TEST_F(NDIWatchTest, CancellingEndsTheWatchWithoutAnotherLook) {
  struct Case {
    const char* when;
    bool duringTheSearch;
  };
  for (const Case& each : {Case{"during the search", true}, Case{"during the sleep", false}}) {
    SCOPED_TRACE(each.when);
    searched = 0;
    open({ndi("lyrics", "HALL-PC (Lyrics)")});
    actions->watchNDI(counting());
    pass(0);
    ASSERT_EQ(looked(), 1);
    if (each.duringTheSearch) {
      main.advance(3);
      ASSERT_EQ(searched, 1) << "handed over, not answered yet";
    }
    actions->ndiWatch()->cancel();
    for (int round = 0; round < 5; ++round) pass(3);
    EXPECT_EQ(looked(), 1);
    EXPECT_EQ(searched, each.duringTheSearch ? 2 : 1);
    EXPECT_TRUE(actions->ndiWatch()->isCancelled());
  }
}

TEST_F(NDIWatchTest, ANewWatchCancelsTheRunningOne) {
  open({ndi("lyrics", "HALL-PC (Lyrics)")});
  actions->watchNDI(counting());
  pass(0);
  const Studio::NDIWatch first = *actions->ndiWatch();
  int searchedAgain = 0;
  actions->watchNDI([&] {
    ++searchedAgain;
    return Names{};
  });
  EXPECT_TRUE(first.isCancelled());
  pass(0);
  for (int round = 0; round < 3; ++round) pass(3);
  EXPECT_EQ(searched, 1);
  EXPECT_EQ(searchedAgain, 4);
}

TEST_F(NDIWatchTest, DroppingTheActionsEndsTheWatchAndLetsItsWorkGo) {
  open({ndi("lyrics", "HALL-PC (Lyrics)")});
  actions->watchNDI(counting());
  main.runUntilIdle();
  actions.reset();
  // The search handed over before still answers, to nobody.
  pass(0);
  EXPECT_EQ(searched, 1);
  for (int round = 0; round < 5; ++round) pass(3);
  EXPECT_EQ(searched, 1);
  EXPECT_EQ(token.use_count(), 1) << "the watch's work still holds the search";
}

}  // namespace
