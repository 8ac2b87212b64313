/*
 * Checks that signals sent before a reader exists are counted, not merged, and arrive when the
 * reader's queue runs.
 */
#include "Pellora/SignalQueue.h"

#include <gtest/gtest.h>

#include "Platform/Dispatch/ManualMainQueue.h"

namespace Pellora {
namespace {

TEST(SignalQueue, SignalsWaitForTheReaderAndReachItOnceEach) {
  SignalQueue signals;
  Platform::ManualMainQueue main;
  signals.send();
  signals.send();
  int heard = 0;
  signals.read(main, [&] { ++heard; });
  EXPECT_EQ(heard, 0);  // only on the reader's queue
  main.runUntilIdle();
  EXPECT_EQ(heard, 2);
  signals.send();
  main.runUntilIdle();
  EXPECT_EQ(heard, 3);
  int later = 0;
  // A second read takes over from the first: later rises to 1 and heard stays at 3.
  signals.read(main, [&] { ++later; });
  signals.send();
  main.runUntilIdle();
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace Pellora
