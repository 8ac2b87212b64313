/*
 * Checks how the upload speed is read from a speed tool's output, and what a measurement answers
 * when there is no tool. The output must be one whole JSON object with a number under "upload" at
 * its top level. Anything else gives an empty answer.
 */
#include "OutputKit/Service/UploadCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

namespace {

using OutputKit::UploadCheck;

TEST(UploadCheck, ReadsTheUploadSpeedOfTheToolsOutput) {
  struct Row {
    // A string with its own length, because one row contains a zero byte that would cut a plain C
    // string short.
    std::string output;
    std::optional<std::int64_t> speed;
  };
  // Fractions are dropped, so 12.7 gives 12. The largest 64-bit integer must come back exactly,
  // which a detour through a double would spoil by rounding it up to 2^63. The value written with
  // an exponent is the largest double below 2^63. The last row nests 100'000 arrays, which must
  // not exhaust the stack.
  const Row rows[] = {
      {R"({"download": 0, "upload": 23456789, "ping": 21.5, "server": {"id": "1"}})", 23'456'789},
      {" {\"upload\": 12000000}\n", 12'000'000},
      {R"({"upload": 12.7})", 12},
      {R"({"upload": 1})", 1},
      {R"({"upload": 9223372036854775807})", INT64_MAX},
      {R"({"upload": 9.2233720368547748e18})", 9'223'372'036'854'774'784},
      // Nothing for a number that is not at least 1 or beyond a 64-bit integer.
      {R"({"upload": 0.5})", std::nullopt},
      {R"({"upload": 0})", std::nullopt},
      {R"({"upload": -5})", std::nullopt},
      {R"({"upload": -0.0})", std::nullopt},
      {R"({"upload": 1e300})", std::nullopt},
      {R"({"upload": 9223372036854775808})", std::nullopt},
      {R"({"upload": 18446744073709551616})", std::nullopt},
      {R"({"upload": 1e400})", std::nullopt},
      // Nothing for anything but a number in a top-level object.
      {R"({"upload": "12000000"})", std::nullopt},
      {R"({"upload": true})", std::nullopt},
      {R"({"upload": null})", std::nullopt},
      {R"({"upload": [12000000]})", std::nullopt},
      {R"({"download": 12000000})", std::nullopt},
      {R"({"result": {"upload": 12000000}})", std::nullopt},
      {R"([{"upload": 12000000}])", std::nullopt},
      {"12000000", std::nullopt},
      {R"({"upload": 12000000} trailing)", std::nullopt},
      {R"({"upload": 12000000)", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {std::string("\xFF\xFE\x00{\x80\"upload\": 5}", 17), std::nullopt},
      {std::string(100'000, '[') + std::string(100'000, ']'), std::nullopt},
  };
  for (const Row& row : rows) {
    // The message is cut to 60 characters because the nested row is 200'000 long.
    EXPECT_EQ(UploadCheck::uploadSpeed(row.output), row.speed) << row.output.substr(0, 60);
  }
}

TEST(UploadCheck, WithoutAToolAnswersNothingAtOnce) {
  int answers = 0;
  // Starts as a value, so an empty answer proves that the callback ran.
  std::optional<std::int64_t> answer = 1;
  std::thread::id answeredOn;
  UploadCheck::measure(std::nullopt, [&](std::optional<std::int64_t> speed) {
    ++answers;
    answer = speed;
    answeredOn = std::this_thread::get_id();
  });
  // Checked without waiting: the callback has to run before the call returns, on the caller's
  // thread.
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace
