/*
 * Runs a child process with its standard output on a pipe and turns what it prints into lines that
 * tests can wait for and search. Output is taken in only while waitFor or exitStatus runs, both
 * through read; the searches and endedWell see just the lines gathered by then. Once the child is
 * reaped its id becomes -1, which makes a later kill do nothing.
 */
#include "HarnessProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "Support/ChildProcess.h"

namespace IntegrationChecks {
namespace {

// The equals sign is part of the match, so a given PATHS=x does not count as PATH.
bool names(const std::vector<std::string>& variables, const std::string& name) {
  return std::any_of(variables.begin(), variables.end(), [&](const std::string& variable) {
    return variable.compare(0, name.size() + 1, name + "=") == 0;
  });
}

// What the harness needs of the test's environment: the program search path and the
// sanitizers' settings of a sanitizer build, unless the test gives one of its own.
std::vector<std::string> environmentFor(const std::filesystem::path& home,
                                        const std::vector<std::string>& given) {
  std::vector<std::string> environment{"HOME=" + home.string(),
                                       "XDG_DATA_HOME=" + (home / "data").string()};
  for (const char* name :
       {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && !names(given, name))
      environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

}  // namespace

HarnessProcess::HarnessProcess(std::vector<std::string> arguments,
                               const std::filesystem::path& home,
                               std::vector<std::string> environment) {
  std::vector<std::string> variables = environmentFor(home, environment);
  variables.insert(variables.end(), environment.begin(), environment.end());
  int ends[2];
  // Both ends close on exec, so the child keeps just the copy that dup2 puts on its standard
  // output. If no pipe can be made, the id and the descriptor stay -1 and the waits fail at once.
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const int writeEnd = ends[1];
  pid_ = TestSupport::startChild(std::move(arguments), std::move(variables),
                                 [writeEnd] { dup2(writeEnd, STDOUT_FILENO); });
  // With the write end still open here, the pipe would not report its end when the child exits.
  close(writeEnd);
  output_ = ends[0];
}

HarnessProcess::~HarnessProcess() {
  kill();
  if (output_ >= 0) close(output_);
}

bool HarnessProcess::waitFor(const std::string& line, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  // Starts at the first line, so one read earlier is found, then goes on where it stopped as read
  // adds more.
  std::size_t checked = 0;
  while (true) {
    for (; checked < lines_.size(); ++checked) {
      if (lines_[checked] == line) return true;
    }
    if (!read(deadline)) return false;
  }
}

std::vector<std::string> HarnessProcess::linesStarting(const std::string& text) const {
  std::vector<std::string> found;
  std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.rfind(text, 0) == 0; });
  return found;
}

std::vector<std::string> HarnessProcess::failuresBesideTheHealthWatch() const {
  std::vector<std::string> failures = linesStarting("failure");
  std::erase_if(failures, [](const std::string& line) {
    return line.find("the health watch raised") != std::string::npos;
  });
  return failures;
}

bool HarnessProcess::endedWell(std::optional<int> status) const {
  // A status of 1 without any failure line is not excused.
  const bool healthWatchOnly =
      !linesStarting("failure").empty() && failuresBesideTheHealthWatch().empty();
  return status == 0 || (status == 1 && healthWatchOnly);
}

void HarnessProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<int> HarnessProcess::exitStatus(double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  // Draining the pipe keeps the harness from blocking on a full one before it can exit.
  while (read(deadline)) {
  }
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  // The output ends as the harness exits; a little grace for the exit itself.
  const auto reaped = Clock::now() + std::chrono::seconds(5);
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    // If time ran out with the output still open, the harness is killed at once; the five seconds
    // count only after the output has ended.
    if (!ended_ || Clock::now() > reaped) {
      kill();
      return std::nullopt;
    }
    pollfd none{};
    poll(&none, 0, 10);
  }
  pid_ = -1;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

bool HarnessProcess::read(Clock::time_point deadline) {
  if (ended_ || output_ < 0) return false;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return false;
  pollfd ready{output_, POLLIN, 0};
  // A poll that times out or is interrupted does not end the output: the caller may go on while
  // time is left.
  if (poll(&ready, 1, static_cast<int>(left)) <= 0) return Clock::now() < deadline;
  char bytes[4096];
  const ssize_t count = ::read(output_, bytes, sizeof bytes);
  if (count <= 0) {
    ended_ = true;
    return false;
  }
  partial_.append(bytes, static_cast<std::size_t>(count));
  // Text after the last newline waits for the next read: li, then ve, a newline and part, give the
  // line live and leave part.
  for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

}  // namespace IntegrationChecks
