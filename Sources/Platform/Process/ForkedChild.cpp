/*
 * Steps that a forked child takes before its exec: clearing inherited signal settings and, when a
 * step fails, sending the error number to the parent through a pipe.
 */
#include "Platform/Process/ForkedChild.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

pid_t forkForExec() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return ::fork();
#else
  return ::_Fork();
#endif
}

void restoreDefaultSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    ::sigaction(signal, &standard, nullptr);  // fails harmlessly for SIGKILL, SIGSTOP
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void reportFailure(int report) {
  // Copied first, because the write may change errno.
  const int error = errno;
  (void)!::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace Platform
