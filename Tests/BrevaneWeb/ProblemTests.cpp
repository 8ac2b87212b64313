#include "BrevaneWeb/Problem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "BrevaneWeb/WebFailure.h"

namespace {

using BrevaneWeb::Problem;

TEST(Problem, EqualOnlyWhenKindCodeAndMessageAllAgree) {
  const Problem offline = Problem::offline;
  EXPECT_EQ(
      Problem(Problem::Kind::retry,
              "Couldn't reach Brevane. Check your internet connection and try again.", "network"),
      offline);
  EXPECT_NE(Problem(Problem::Kind::retry, "No connection.", "network"), offline);
  EXPECT_NE(Problem(Problem::Kind::refused, offline.message, "network"), offline);
  EXPECT_NE(Problem(Problem::Kind::retry, offline.message), offline);
}

TEST(Problem, TheFixedProblems) {
  struct Case {
    const Problem& problem;
    Problem::Kind kind;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {Problem::offline, Problem::Kind::retry, "network",
       "Couldn't reach Brevane. Check your internet connection and try again."},
      {Problem::signedOut, Problem::Kind::signIn, "unauthenticated", "Sign in to continue."},
      {Problem::unavailable, Problem::Kind::retry, "unavailable",
       "Brevane is unavailable right now. Try again shortly."},
      {Problem::unreadable, Problem::Kind::refused, "unreadable",
       "Tessary couldn't read Brevane's answer. Update Tessary, then try again."},
      {Problem::expired, Problem::Kind::signIn, "session_expired",
       "Your sign-in expired. Sign in again."},
      {Problem::busy, Problem::Kind::retry, "rate_limited",
       "Too many requests at once. Wait a minute, then try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.problem, Problem(c.kind, c.message, c.code));
  }
}

TEST(Problem, TheFixedProblemsOutliveTheProgramsEnd) {
  // A request still under way on a queue of its own as the program ends fails with one of
  // them while the program's globals are torn down: it must still be whole to be copied.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A copy of a torn-down problem may leave the sanitizer's report and its leak check
        // waiting on each other: such an end is a failure too, not a test that never ends.
        alarm(30);
        static std::atomic<bool> copying{false};
        std::thread([] {
          while (true) {
            const Problem copy = Problem::offline;
            if (copy.message.empty()) std::abort();
            copying = true;
          }
        }).detach();
        while (!copying) std::this_thread::yield();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(WebFailure, TellsAPersonWhatWentWrong) {
  EXPECT_EQ(BrevaneWeb::describe(Problem::busy), Problem::busy.message);
  EXPECT_EQ(BrevaneWeb::describe(Platform::Failure{
                std::make_error_code(std::errc::no_space_on_device), "The disk is full."}),
            "The disk is full.");
  EXPECT_EQ(BrevaneWeb::problemIn(BrevaneWeb::Cancelled{}), nullptr);
  EXPECT_TRUE(BrevaneWeb::isCancellation(BrevaneWeb::Cancelled{}));
}

}  // namespace
