// The upload check with tools that stand in for speedtest-cli, which would reach the internet:
// shell scripts this test writes, each behaving in one way the real tool might.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "OutputKit/Service/UploadCheck.h"
#include "Support/ProcessGroups.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::UploadCheck;
using Clock = std::chrono::steady_clock;

class ScriptedSpeedTests : public ::testing::Test {
 protected:
  // Writes an executable shell script of that name and gives the tool that runs it.
  UploadCheck::Tool tool(const std::string& name, const std::string& body,
                         double timeoutSeconds = UploadCheck::timeout) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    UploadCheck::Tool tool;
    tool.path = path;
    tool.timeoutSeconds = timeoutSeconds;
    return tool;
  }

  std::string inFolder(const std::string& name) const { return (folder_ / name).string(); }

  TestSupport::TemporaryFolder folder_;
};

// A line of script that prints that many blanks.
std::string spaces(std::size_t count) {
  return "head -c " + std::to_string(count) + " /dev/zero | tr '\\0' ' '\n";
}

pid_t readPid(const std::string& path) {
  pid_t pid = 0;
  std::ifstream(path) >> pid;
  return pid;
}

TEST_F(ScriptedSpeedTests, OnlyAToolThatFinishesWellAnswers) {
  const std::string json =
      R"({"download": 0, "upload": 23456789.6, "ping": 18.2, "bytes_received": 0})";
  struct Row {
    const char* what;
    UploadCheck::Tool tool;
    std::optional<std::int64_t> speed;
  };
  const Row rows[] = {
      // The tool is asked for no download test and computer-readable output, in that order.
      {"prints JSON",
       tool("json",
            "[ $# -eq 2 ] && [ \"$1\" = --no-download ] && [ \"$2\" = --json ] || exit 3\n"
            "echo noise >&2\nprintf '%s\\n' '" +
                json + "'"),
       23'456'789},
      {"exits 1 after printing", tool("fails", "printf '%s\\n' '" + json + "'\nexit 1"),
       std::nullopt},
      {"ends by a signal after printing",
       tool("signalled", "printf '%s\\n' '" + json + "'\nkill -TERM $$"), std::nullopt},
      {"prints no JSON", tool("words", "echo 'Uplink capacity: 23.456 Mbps'"), std::nullopt},
      {"prints 2 MiB", tool("chatty", spaces(2 << 20) + "printf '%s\\n' '" + json + "'"),
       std::nullopt},
      {"is missing", UploadCheck::Tool{.path = inFolder("absent")}, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UploadCheck::measureNow(row.tool), row.speed) << row.what;
  }
}

TEST_F(ScriptedSpeedTests, OutputUpToOneMebibyteIsRead) {
  const std::string json = R"({"upload": 5000000})";
  const std::size_t padding = UploadCheck::outputLimit - json.size();
  const std::string print = "printf '%s' '" + json + "'";
  EXPECT_EQ(UploadCheck::measureNow(tool("full", spaces(padding) + print)), 5'000'000);
  EXPECT_EQ(UploadCheck::measureNow(tool("over", spaces(padding + 1) + print)), std::nullopt);
}

TEST_F(ScriptedSpeedTests, SlowToolIsKilledWithWhatItStartedAndAnswersNothing) {
  // It prints a whole result, starts a helper of its own, and waits for it far past the limit.
  const UploadCheck::Tool slow = tool("slow",
                                      "echo $$ > '" + inFolder("tool.pid") +
                                          "'\n"
                                          "printf '%s\\n' '{\"upload\": 5000000}'\n"
                                          "sleep 30 &\nwait",
                                      0.3);
  std::promise<std::optional<std::int64_t>> answered;
  int answers = 0;
  std::thread::id answeredOn;
  const auto started = Clock::now();
  UploadCheck::measure(slow, [&](std::optional<std::int64_t> speed) {
    ++answers;
    answeredOn = std::this_thread::get_id();
    answered.set_value(speed);
  });
  std::future<std::optional<std::int64_t>> answer = answered.get_future();
  EXPECT_EQ(answer.get(), std::nullopt);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(20)) << "not left to run its 30 s";
  EXPECT_EQ(answers, 1);
  EXPECT_NE(answeredOn, std::this_thread::get_id());

  // On a machine too busy to start the tool within its 0.3 s there is no helper to look for.
  const pid_t group = readPid(inFolder("tool.pid"));
  if (group > 0) {
    EXPECT_TRUE(TestSupport::groupEnds(group)) << "the tool or its helper is still running";
  }
}

TEST_F(ScriptedSpeedTests, MeasureAnswersOnceFromItsOwnThread) {
  std::promise<std::optional<std::int64_t>> answered;
  std::thread::id answeredOn;
  UploadCheck::measure(tool("json", "echo '{\"upload\": 8000000}'"),
                       [&](std::optional<std::int64_t> speed) {
                         answeredOn = std::this_thread::get_id();
                         answered.set_value(speed);
                       });
  EXPECT_EQ(answered.get_future().get(), 8'000'000);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

// The tool is whatever $PATH finds under its name; the folder set as $PATH is this test's own,
// so nothing here reaches the internet.
TEST_F(ScriptedSpeedTests, TheToolOnThePathMeasuresAndNoToolAnswersNothing) {
  const char* before = std::getenv("PATH");
  const std::string saved = before == nullptr ? "" : before;
  const std::filesystem::path bin = folder_ / "bin";
  const std::filesystem::path later = folder_ / "later";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(later);
  const std::filesystem::path tool = bin / std::string(UploadCheck::toolName);
  const auto script = [&](const std::string& body) {
    std::ofstream(tool) << "#!/bin/sh\n"
                        << "[ \"$*\" = '--no-download --json' ] || exit 3\n"
                        << body << "\n";
    ::chmod(tool.c_str(), 0755);
  };
  const auto measured = [](double timeoutSeconds = UploadCheck::timeout) {
    std::optional<UploadCheck::Tool> found = UploadCheck::installedTool();
    if (!found) return std::optional<std::int64_t>(-1);
    found->timeoutSeconds = timeoutSeconds;
    std::promise<std::optional<std::int64_t>> answered;
    UploadCheck::measure(*found, [&](std::optional<std::int64_t> speed) {
      answered.set_value(speed);
    });
    return answered.get_future().get();
  };
  ::setenv("PATH", (":" + later.string() + ":" + bin.string()).c_str(), 1);

  script(R"(echo '{"download": 0, "upload": 31415926.5, "ping": 9.8}')");
  EXPECT_EQ(measured(), 31'415'926);
  EXPECT_EQ(UploadCheck::installedTool().value_or(UploadCheck::Tool{}).path, tool.string());
  script("echo 'ERROR: Unable to connect to servers to test latency.'");
  EXPECT_EQ(measured(), std::nullopt) << "garbage";
  script("exit 0");
  EXPECT_EQ(measured(), std::nullopt) << "nothing";
  script(R"(echo '{"upload": 31415926.5}'; exec sleep 30)");
  EXPECT_EQ(measured(0.3), std::nullopt) << "hangs";

  // A file of the name that cannot be run is no tool, and without one the answer is nothing at
  // once, on the caller's thread.
  ::chmod(tool.c_str(), 0644);
  EXPECT_EQ(UploadCheck::installedTool(), std::nullopt);
  std::optional<std::int64_t> answer = 1;
  std::thread::id answeredOn;
  UploadCheck::measure([&](std::optional<std::int64_t> speed) {
    answer = speed;
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
