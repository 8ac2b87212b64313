#include "Platform/Process/LimitedStart.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "Platform/Base/Descriptor.h"
#include "Platform/Process/ForkedChild.h"

namespace Platform {

namespace {

// In the forked child: everything up to the exec. Only calls that are safe after a fork.
[[noreturn]] void becomeProgram(const char* executable, char* const* argv,
                                char* const* environment, int outputEnd,
                                std::uint64_t addressSpaceBytes, int report) {
  const auto fail = [report] { reportFailure(report); };
  if (::setpgid(0, 0) != 0) fail();
  restoreDefaultSignals();
  const int input = ::open("/dev/null", O_RDONLY);
  const int errors = ::open("/dev/null", O_WRONLY);
  if (input < 0 || errors < 0) fail();
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(outputEnd, STDOUT_FILENO) < 0 ||
      ::dup2(errors, STDERR_FILENO) < 0) {
    fail();
  }
  const rlimit limit{addressSpaceBytes, addressSpaceBytes};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) fail();
  ::execve(executable, argv, environment);
  reportFailure(report);
}

}  // namespace

int startLimited(const char* executable, char* const* argv, char* const* environment,
                 int outputEnd, std::uint64_t addressSpaceBytes,
                 ProcessClock::time_point deadline, pid_t& pid) {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) return errno;
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);
  pid = forkForExec();
  if (pid < 0) return errno;
  if (pid == 0) {
    becomeProgram(executable, argv, environment, outputEnd, addressSpaceBytes, writeEnd.get());
  }
  writeEnd.reset();
  // The report pipe closes unread when the exec succeeds. A child that has not got there by the
  // deadline is not waited for any longer.
  int error = 0;
  ssize_t count = 0;
  if (!readableBy(readEnd.get(), deadline)) {
    ::kill(pid, SIGKILL);
    error = ETIMEDOUT;
    count = sizeof error;
  } else {
    do {
      count = ::read(readEnd.get(), &error, sizeof error);
    } while (count < 0 && errno == EINTR);
  }
  if (count != static_cast<ssize_t>(sizeof error)) return 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return error;
}

}  // namespace Platform
