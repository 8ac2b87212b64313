#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Observe/ReadScope.h"

namespace {

using Platform::Observable;
using Platform::Observation;
using Platform::ReadScope;

struct Studio {
  Observable<bool> live{false};
  Observable<std::string> name{"Morning"};
  Observable<int> unread{0};

  // Reads through calls and more than once, as a busy test does.
  bool busy() const { return live.get() || name->empty() || live; }
};

TEST(ReadScope, TellsOnceOnTheMainQueueAtTheFirstChangeOfAnythingRead) {
  Platform::ManualMainQueue main;
  Studio studio;
  int told = 0;
  Observation watch;
  {
    ReadScope scope(main, [&told] { ++told; });
    EXPECT_FALSE(studio.busy());
    watch = scope.close();
  }

  studio.unread.set(5);
  studio.live.set(false);  // an equal value is no change
  main.runUntilIdle();
  EXPECT_EQ(told, 0);

  studio.name.set("Evening");
  EXPECT_EQ(told, 0);  // not from inside the write
  studio.live.set(true);
  studio.name.set("");
  main.runUntilIdle();
  EXPECT_EQ(told, 1);

  studio.live.set(false);
  main.runUntilIdle();
  EXPECT_EQ(told, 1);
}

TEST(ReadScope, AWatchEndedOrNeverHandedOverTellsNoOne) {
  Platform::ManualMainQueue main;
  Studio studio;
  int told = 0;

  // Ended after the change, before the main queue ran.
  Observation ended;
  {
    ReadScope scope(main, [&told] { ++told; });
    studio.busy();
    ended = scope.close();
  }
  studio.live.set(true);
  ended.end();

  // Closed without taking the observation.
  {
    ReadScope scope(main, [&told] { ++told; });
    studio.busy();
  }
  studio.live.set(false);
  main.runUntilIdle();
  EXPECT_EQ(told, 0);
}

TEST(ReadScope, AnOuterScopeWatchesWhatAnInnerOneReadButNotWhatOtherThreadsRead) {
  Platform::ManualMainQueue main;
  Studio studio;
  std::string told;
  Observation outerWatch;
  Observation innerWatch;
  {
    ReadScope outer(main, [&told] { told += "outer "; });
    {
      ReadScope inner(main, [&told] { told += "inner "; });
      studio.name.get();
      innerWatch = inner.close();
    }
    // Another thread's reads belong to no scope of this one.
    std::thread([&studio] { studio.unread.get(); }).join();
    outerWatch = outer.close();
  }

  studio.unread.set(1);
  main.runUntilIdle();
  EXPECT_EQ(told, "");
  studio.name.set("Evening");
  main.runUntilIdle();
  EXPECT_EQ(told, "inner outer ");
}

}  // namespace
