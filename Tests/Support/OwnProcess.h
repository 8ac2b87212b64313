#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace TestSupport {

// Runs the scenario and ends the process: with status 1 after writing every failure to standard
// error, where the test that started the process reads it, else with 0. It ends without running
// the program's static destructors: the test's fixture may still have threads at work (an engine,
// a graphics drawer), which would meet the libraries' globals torn down under them.
[[noreturn]] inline void runAndExit(const std::function<void()>& scenario) {
  testing::TestPartResultArray results;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    scenario();
  }
  int status = 0;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.message());
    status = 1;
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

// Runs the scenario in a fresh process of its own (the test program started again for this test
// alone), for code whose state lasts as long as its process: whatever the scenario sets up starts
// from nothing and ends with it. Its failures fail the test here, with their messages.
inline void inProcessOfItsOwn(const std::function<void()>& scenario) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runAndExit(scenario), testing::ExitedWithCode(0), "")
      << "the scenario failed in its own process";
}

}  // namespace TestSupport
