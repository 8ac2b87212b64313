#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// What the arguments marker program (TESSARY_ARGUMENTS_MARKER) wrote of how it was started.
struct StartMarker {
  std::string program;  // its own name, argv[0]
  bool ownSession = false;
  pid_t parent = 0;
  std::vector<std::string> streams;  // what standard input, output and error lead to
  std::vector<std::string> arguments;
};

// The marker the program wrote, once it is there.
inline std::optional<StartMarker> readStartMarker(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  StartMarker marker;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "program") marker.program = value;
    if (key == "session") marker.ownSession = value == "own";
    if (key == "parent") marker.parent = static_cast<pid_t>(std::stol(value));
    if (key == "stdin" || key == "stdout" || key == "stderr") marker.streams.push_back(value);
    if (key == "argument") marker.arguments.push_back(value);
  }
  return marker;
}

}  // namespace TestSupport
