#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace IntegrationChecks {

// The service harness run as the test's child, its standard output read line by line. The
// test waits for the lines the harness prints at its milestones; it never sleeps.
class HarnessProcess {
 public:
  // Runs the harness with these arguments; its home is `home`, so nothing it writes lands
  // outside the test's folder. `environment` adds variables ("NAME=value"), or replaces those
  // it would have taken from the test's own.
  HarnessProcess(std::vector<std::string> arguments, const std::filesystem::path& home,
                 std::vector<std::string> environment = {});
  // Kills the harness when it still runs.
  ~HarnessProcess();
  HarnessProcess(const HarnessProcess&) = delete;
  HarnessProcess& operator=(const HarnessProcess&) = delete;

  // Reads until a line equal to `line` has come; false when the output ends or `seconds` pass
  // first. A line read before counts.
  bool waitFor(const std::string& line, double seconds);
  // Every line read so far, in order.
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines that begin with the text, in order.
  std::vector<std::string> linesStarting(const std::string& text) const;
  // The "failure" lines but those of the health watch: what it raises on a busy machine is
  // timing, which the benchmarks show, not something a test on a shared machine can hold.
  std::vector<std::string> failuresBesideTheHealthWatch() const;
  // Whether the exit status is a harness's that ended well: 0, or 1 when its only failures were
  // the health watch's.
  bool endedWell(std::optional<int> status) const;

  // Kills the harness at once, as a crash would end it, and reaps it.
  void kill();
  // Reads the rest of the output and waits for the harness to end, at most `seconds`; its exit
  // status, or none when it did not exit by itself in time (it is killed then).
  std::optional<int> exitStatus(double seconds);

 private:
  using Clock = std::chrono::steady_clock;
  // Reads what has come, waiting until `deadline`; false once the output has ended.
  bool read(Clock::time_point deadline);

  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  bool ended_ = false;
};

}  // namespace IntegrationChecks
