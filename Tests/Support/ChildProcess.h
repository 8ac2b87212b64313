#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// Starts a program that a fixture runs as a test's peer, with exactly the given environment
// (so that libraries preloaded into the test do not reach it); it ends should the test process
// die first. `inChild` runs in the child just before the program replaces it (only calls that
// are safe after fork: dup2, open, close). Gives the child's id, or -1 with errno set.
pid_t startChild(std::vector<std::string> arguments, std::vector<std::string> environment,
                 const std::function<void()>& inChild = {});

// Ends such a child: asks it to end, and kills it when it has not ended within 5 s. Returns
// once it is gone.
void endChild(pid_t pid);

}  // namespace TestSupport
