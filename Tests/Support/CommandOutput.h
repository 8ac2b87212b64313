#pragma once

#include <cstdio>
#include <string>

namespace TestSupport {

// Runs a shell command of the test's own making and gives what it printed on its output.
inline std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

}  // namespace TestSupport
