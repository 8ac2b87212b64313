#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport {

// Parts written once for all the processes of one test program. Each test runs as a process of
// its own, so a part every test of a fixture needs would be written again by each, seconds of
// encoding apiece: here the first process to ask for a plan writes it into a folder of the build
// tree, and every later one (the others waiting while it writes) gets a copy. A part is known by
// the plan and by the program's own file, its size and time of change, so that a program built
// again, with a writer that may have changed, writes its parts anew and lets its older ones go.
// Where the folder cannot be used, the part is written in place as before.
struct SharedParts {
  // Empty when it was written; otherwise why not.
  using Write = std::function<std::string(const std::filesystem::path& part)>;

  // Puts the part of `plan` (a description of everything that makes it) at `part`, which must
  // not exist yet: a copy of the shared one, which `write` writes first when there is none.
  static std::string copyOrWrite(const std::filesystem::path& part, const std::string& plan,
                                 const Write& write);
};

}  // namespace TestSupport
