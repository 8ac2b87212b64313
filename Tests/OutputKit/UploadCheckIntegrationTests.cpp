// The upload check with network-quality tools that stand in for the one that exists only on
// another system: shell scripts this test writes, each behaving in one way the real tool might.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "OutputKit/Service/UploadCheck.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::UploadCheck;
using Clock = std::chrono::steady_clock;

class FakeNetworkQualityTools : public ::testing::Test {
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

// Whether a process of that group is still running (a zombie waiting for its new parent to
// reap it is not).
bool groupIsRunning(pid_t group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    pid_t processGroup = 0;
    rest >> state >> parent >> processGroup;
    if (processGroup == group && state != 'Z') return true;
  }
  return false;
}

// A line of script that prints that many blanks.
std::string spaces(std::size_t count) {
  return "head -c " + std::to_string(count) + " /dev/zero | tr '\\0' ' '\n";
}

// Whether every process of the group has ended. A killed process ends a moment after the
// signal, so this waits for that, up to 10 s.
bool groupEnds(pid_t group) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (groupIsRunning(group)) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

pid_t readPid(const std::string& path) {
  pid_t pid = 0;
  std::ifstream(path) >> pid;
  return pid;
}

TEST_F(FakeNetworkQualityTools, OnlyAToolThatFinishesWellAnswers) {
  const std::string json = R"({"base_rtt": 18.2, "ul_throughput": 23456789.6, "ul_flows": 12})";
  struct Row {
    const char* what;
    UploadCheck::Tool tool;
    std::optional<std::int64_t> speed;
  };
  const Row rows[] = {
      // The tool is asked for computer-readable output and no download test, in that order.
      {"prints JSON",
       tool("json",
            "[ $# -eq 2 ] && [ \"$1\" = -c ] && [ \"$2\" = -d ] || exit 3\n"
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

TEST_F(FakeNetworkQualityTools, OutputUpToOneMebibyteIsRead) {
  const std::string json = R"({"ul_throughput": 5000000})";
  const std::size_t padding = UploadCheck::outputLimit - json.size();
  const std::string print = "printf '%s' '" + json + "'";
  EXPECT_EQ(UploadCheck::measureNow(tool("full", spaces(padding) + print)), 5'000'000);
  EXPECT_EQ(UploadCheck::measureNow(tool("over", spaces(padding + 1) + print)), std::nullopt);
}

TEST_F(FakeNetworkQualityTools, SlowToolIsKilledWithWhatItStartedAndAnswersNothing) {
  // It prints a whole result, starts a helper of its own, and waits for it far past the limit.
  const UploadCheck::Tool slow = tool("slow",
                                      "echo $$ > '" + inFolder("tool.pid") +
                                          "'\n"
                                          "printf '%s\\n' '{\"ul_throughput\": 5000000}'\n"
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
    EXPECT_TRUE(groupEnds(group)) << "the tool or its helper is still running";
  }
}

TEST_F(FakeNetworkQualityTools, MeasureAnswersOnceFromItsOwnThread) {
  std::promise<std::optional<std::int64_t>> answered;
  std::thread::id answeredOn;
  UploadCheck::measure(tool("json", "echo '{\"ul_throughput\": 8000000}'"),
                       [&](std::optional<std::int64_t> speed) {
                         answeredOn = std::this_thread::get_id();
                         answered.set_value(speed);
                       });
  EXPECT_EQ(answered.get_future().get(), 8'000'000);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
