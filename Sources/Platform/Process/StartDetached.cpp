/*
 * Starts a program through two forks, so that it is no child of the caller. The starter forks the
 * program's process and exits, and the caller reaps the starter. A close-on-exec pipe then tells
 * the outcome: an error number from whichever step failed, or end of file once the exec has
 * succeeded.
 */
#include "Platform/Process/StartDetached.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "Platform/Base/Descriptor.h"
#include "Platform/Process/ForkedChild.h"

extern char** environ;

namespace Platform {

namespace {

// In the forked grandchild: everything up to the exec.
[[noreturn]] void becomeDetachedProgram(const char* executable, char* const* argv, int report) {
  // This cannot fail for being a group leader, as a newly forked process leads no group.
  if (::setsid() < 0) reportFailure(report);
  restoreDefaultSignals();
  // Opened without close-on-exec, since it may itself be one of the standard streams.
  const int null = ::open("/dev/null", O_RDWR);
  if (null < 0) reportFailure(report);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (null != stream && ::dup2(null, stream) < 0) reportFailure(report);
  }
  // With a standard stream closed at the start, `null` may itself be 0, 1 or 2 and must then stay
  // open.
  if (null > STDERR_FILENO) ::close(null);
  ::execve(executable, argv, environ);
  reportFailure(report);
}

}  // namespace

Expected<void> startDetached(const std::string& executable,
                             const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
    return failedWithSystemError(errno, "Could not make a pipe for " + executable + ".");
  }
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);
  const pid_t starter = forkForExec();
  if (starter < 0) return failedWithSystemError(errno, "Could not start " + executable + ".");
  if (starter == 0) {
    const pid_t program = forkForExec();
    if (program < 0) reportFailure(writeEnd.get());
    if (program == 0) becomeDetachedProgram(executable.c_str(), argv.data(), writeEnd.get());
    ::_exit(0);
  }
  // While this process held its own write end, the read below would never reach end of file after
  // a successful exec.
  writeEnd.reset();
  int status = 0;
  while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
  }
  // The report pipe closes unread once the program has begun: its exec closed the last end.
  int error = 0;
  ssize_t count = 0;
  do {
    count = ::read(readEnd.get(), &error, sizeof error);
  } while (count < 0 && errno == EINTR);
  // A count of 0 means that the exec closed the pipe.
  if (count == static_cast<ssize_t>(sizeof error)) {
    return failedWithSystemError(error, "Could not start " + executable + ".");
  }
  return {};
}

}  // namespace Platform
