#include "Platform/Process/ProcessRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

#include "Platform/Base/Descriptor.h"
#include "Platform/Base/Precondition.h"
#include "Platform/Process/LimitedStart.h"
#include "Platform/Process/ReadableBy.h"

extern char** environ;

namespace Platform {

namespace {

using Clock = ProcessClock;

// The spawn attributes: a process group of its own (so that the program and what it starts can
// be killed together), no blocked signals and every signal at its default action, whatever the
// calling thread had.
class SpawnSetup {
 public:
  explicit SpawnSetup(int outputEnd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, outputEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_init(&attributes_);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes_, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Reads the program's output to its end, or until it is too long or the deadline passes.
ProcessEnd::Stop readOutput(int pipe, const ProcessLaunch& launch, Clock::time_point deadline,
                            std::string& output) {
  std::array<char, 65536> chunk{};
  while (true) {
    if (!readableBy(pipe, deadline)) return ProcessEnd::Stop::timedOut;
    const ssize_t count = ::read(pipe, chunk.data(), chunk.size());
    if (count == 0) return ProcessEnd::Stop::none;
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return ProcessEnd::Stop::none;  // the pipe broke: take what came, as at its end
    }
    const std::size_t room = launch.outputLimit - output.size();
    if (static_cast<std::size_t>(count) > room) {
      output.append(chunk.data(), room);
      return ProcessEnd::Stop::outputTooLong;
    }
    output.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

// Waits for the program to exit by the deadline (it may close its output and go on running);
// false when it is still running then. Without a process descriptor the wait is left to waitpid.
bool exitsBy(pid_t pid, Clock::time_point deadline) {
  // Through the system call itself: this C library's header declares pidfd_open without C
  // linkage.
  const Descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (process.get() < 0) return true;
  return readableBy(process.get(), deadline);
}

// This process's environment with the launch's variables in place of those of their names,
// as "NAME=value" texts that live as long as the run.
std::vector<std::string> environmentFor(const ProcessLaunch& launch) {
  std::vector<std::string> variables;
  for (char** each = environ; *each != nullptr; ++each) {
    const std::string_view variable(*each);
    const std::string_view name = variable.substr(0, variable.find('='));
    const bool replaced =
        std::any_of(launch.environment.begin(), launch.environment.end(),
                    [name](const auto& given) { return given.first == name; });
    if (!replaced) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : launch.environment) variables.push_back(name + "=" + value);
  return variables;
}

int waitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

Expected<ProcessRun> runProcess(const ProcessLaunch& launch) {
  TESSARY_PRECONDITION(std::isfinite(launch.timeoutSeconds) && launch.timeoutSeconds >= 0,
                       "a process time-out is a finite number of seconds");
  // A century stands for any longer time-out, which the clock's nanoseconds could not count.
  const double seconds = std::min(launch.timeoutSeconds, 100 * 365.25 * 86'400);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));

  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
    return failedWithSystemError(errno, "Could not make a pipe for " + launch.executable + ".");
  }
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(launch.executable.c_str()));
  for (const std::string& argument : launch.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<std::string> variables = environmentFor(launch);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);

  pid_t pid = 0;
  int spawned = 0;
  if (launch.addressSpaceBytes) {
    spawned = startLimited(launch.executable.c_str(), argv.data(), environment.data(),
                           writeEnd.get(), *launch.addressSpaceBytes, deadline, pid);
  } else {
    const SpawnSetup setup(writeEnd.get());
    spawned = ::posix_spawn(&pid, launch.executable.c_str(), setup.actions(), setup.attributes(),
                            argv.data(), environment.data());
  }
  writeEnd.reset();
  // Its whole time went before it could even begin: it was killed on the way.
  if (launch.addressSpaceBytes && spawned == ETIMEDOUT) {
    return ProcessRun{{}, {ProcessEnd::Reason::signalled, SIGKILL, ProcessEnd::Stop::timedOut}};
  }
  if (spawned != 0) {
    return failedWithSystemError(spawned, "Could not start " + launch.executable + ".");
  }

  ProcessRun run{{}, {ProcessEnd::Reason::exited, 0, ProcessEnd::Stop::none}};
  // The group still exists while its leader is not reaped, so its id cannot have been reused:
  // the stop's registration ends before the reaping.
  std::atomic<bool> cancelled = false;
  Cancellation::Registration stopping;
  if (launch.stop) {
    stopping = launch.stop->onCancel([pid, &cancelled] {
      cancelled = true;
      ::killpg(pid, SIGKILL);
    });
  }
  run.end.stop = readOutput(readEnd.get(), launch, deadline, run.output);
  if (run.end.stop == ProcessEnd::Stop::none && !exitsBy(pid, deadline)) {
    run.end.stop = ProcessEnd::Stop::timedOut;
  }
  if (run.end.stop != ProcessEnd::Stop::none) ::killpg(pid, SIGKILL);
  readEnd.reset();
  stopping = {};
  if (cancelled) run.end.stop = ProcessEnd::Stop::cancelled;

  const int status = waitForExit(pid);
  if (WIFSIGNALED(status)) {
    run.end.reason = ProcessEnd::Reason::signalled;
    run.end.status = WTERMSIG(status);
  } else {
    run.end.status = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace Platform
