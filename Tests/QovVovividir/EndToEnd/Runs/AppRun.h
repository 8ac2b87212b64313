#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace EndToEnd {

// A run of the application the test started: the command (often this test program again, with a
// run's arguments) with exactly the environment given, its standard output and error in a file
// of the test's. Ended by its id when it is still running as the test lets it go.
class AppRun {
 public:
  AppRun(const std::vector<std::string>& command, const std::vector<std::string>& environment,
         std::filesystem::path log);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // This test program, to start again as a run of the application.
  static std::string thisProgram();

  // All it wrote so far.
  std::string output() const;
  // Whether it said the milestone, as a line of its own.
  bool said(std::string_view milestone) const;
  // The rest of the first milestone it said that begins so; none when it said none.
  std::optional<std::string> saidAfter(std::string_view beginning) const;
  // Waits, up to 90 s, until it says the milestone; false at once once it gave up or ended.
  bool waitFor(std::string_view milestone);
  // The wait status once it ended by itself, within 90 s; none otherwise, and it is killed.
  std::optional<int> ending();
  // Ends it with the termination signal; the wait status (none when it had to be killed).
  std::optional<int> end();

 private:
  // Whether it still runs; the status is kept once it ended.
  bool running();

  std::filesystem::path log_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace EndToEnd
