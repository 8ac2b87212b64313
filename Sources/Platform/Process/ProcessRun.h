#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/Cancellation.h"

namespace Platform {

// A program to run to its end and read: its path, its arguments (after the program's own name),
// the longest it may run and the most of its standard output that is kept.
struct ProcessLaunch {
  std::string executable;
  std::vector<std::string> arguments;
  // Finite and 0 or more.
  double timeoutSeconds = 30;
  std::size_t outputLimit = 1 << 20;
  // The most address space the program may take (its RLIMIT_AS, set before it starts): past it
  // its allocations fail. None leaves the limit it inherits.
  std::optional<std::uint64_t> addressSpaceBytes = std::nullopt;
  // Variables the program gets in place of this process's of the same name; it inherits the
  // rest.
  std::vector<std::pair<std::string, std::string>> environment = {};
  // Cancelling it kills the program with every process it started, at once or whenever it is
  // cancelled while the program runs.
  std::optional<Cancellation> stop = std::nullopt;
};

// How a program that ran ended.
struct ProcessEnd {
  enum class Reason {
    exited,    // it finished: `status` is its exit status
    signalled  // a signal ended it: `status` is the signal's number
  };
  // Why the run stopped the program before it had finished.
  enum class Stop {
    none,           // it ended by itself
    timedOut,       // it ran past its time-out
    outputTooLong,  // it wrote more than the output limit
    cancelled       // its launch's stop was cancelled
  };

  Reason reason;
  int status;
  Stop stop;

  // Finished by itself with exit status 0.
  bool succeeded() const { return reason == Reason::exited && status == 0 && stop == Stop::none; }
  bool operator==(const ProcessEnd&) const = default;
};

struct ProcessRun {
  // Standard output up to the limit.
  std::string output;
  ProcessEnd end;
};

// Starts the program with the arguments as they are (no shell reads them), its standard input
// and standard error on the null device and its standard output into a pipe, reads that pipe to
// its end and waits for the program to exit. A program that runs past its time-out or writes
// more than the output limit, or whose stop is cancelled, is killed together with every process
// it started (it runs in a process group of its own). Blocks the calling thread, so run it on a
// thread of its own. Fails only when the program cannot be started (missing, not executable).
Expected<ProcessRun> runProcess(const ProcessLaunch& launch);

}  // namespace Platform
