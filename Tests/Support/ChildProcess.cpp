/*
 * Forks and replaces the child with another program, and later ends and reaps it by the id that
 * the fork gave.
 */
#include "Support/ChildProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace TestSupport {

pid_t startChild(std::vector<std::string> arguments, std::vector<std::string> environment,
                 const std::function<void()>& inChild) {
  // Everything the child needs is made before it is forked.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before prctl took effect would never trigger the signal, so the changed
    // parent id is checked.
    if (getppid() != parent) _exit(1);
    if (inChild) inChild();
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  return pid;
}

void endChild(pid_t pid) {
  // To kill, 0 or a negative id would mean a whole group of processes.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  // Zero means still running; the child's id or an error ends the loop.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace TestSupport
