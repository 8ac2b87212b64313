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
    std::string output;
    std::optional<std::int64_t> speed;
  };
  const Row rows[] = {
      {R"({"base_rtt": 21.5, "ul_throughput": 23456789, "ul_flows": 12})", 23'456'789},
      {" {\"ul_throughput\": 12000000}\n", 12'000'000},
      {R"({"ul_throughput": 12.7})", 12},
      {R"({"ul_throughput": 1})", 1},
      {R"({"ul_throughput": 9223372036854775807})", INT64_MAX},
      {R"({"ul_throughput": 9.2233720368547748e18})", 9'223'372'036'854'774'784},
      // Nothing for a number that is not at least 1 or beyond a 64-bit integer.
      {R"({"ul_throughput": 0.5})", std::nullopt},
      {R"({"ul_throughput": 0})", std::nullopt},
      {R"({"ul_throughput": -5})", std::nullopt},
      {R"({"ul_throughput": -0.0})", std::nullopt},
      {R"({"ul_throughput": 1e300})", std::nullopt},
      {R"({"ul_throughput": 9223372036854775808})", std::nullopt},
      {R"({"ul_throughput": 18446744073709551616})", std::nullopt},
      {R"({"ul_throughput": 1e400})", std::nullopt},
      // Nothing for anything but a number in a top-level object.
      {R"({"ul_throughput": "12000000"})", std::nullopt},
      {R"({"ul_throughput": true})", std::nullopt},
      {R"({"ul_throughput": null})", std::nullopt},
      {R"({"ul_throughput": [12000000]})", std::nullopt},
      {R"({"dl_throughput": 12000000})", std::nullopt},
      {R"({"result": {"ul_throughput": 12000000}})", std::nullopt},
      {R"([{"ul_throughput": 12000000}])", std::nullopt},
      {"12000000", std::nullopt},
      {R"({"ul_throughput": 12000000} trailing)", std::nullopt},
      {R"({"ul_throughput": 12000000)", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {std::string("\xFF\xFE\x00{\x80\"ul_throughput\": 5}", 24), std::nullopt},
      {std::string(100'000, '[') + std::string(100'000, ']'), std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UploadCheck::uploadSpeed(row.output), row.speed) << row.output.substr(0, 60);
  }
}

TEST(UploadCheck, WithoutAToolAnswersNothingAtOnce) {
  int answers = 0;
  std::optional<std::int64_t> answer = 1;
  std::thread::id answeredOn;
  UploadCheck::measure(std::nullopt, [&](std::optional<std::int64_t> speed) {
    ++answers;
    answer = speed;
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace
