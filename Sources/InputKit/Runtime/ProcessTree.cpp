#include "InputKit/Runtime/ProcessTree.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace InputKit {

std::optional<pid_t> parentOf(pid_t process) {
  const std::string path = "/proc/" + std::to_string(process) + "/stat";
  std::FILE* file = std::fopen(path.c_str(), "re");
  if (file == nullptr) return std::nullopt;
  std::array<char, 1024> line{};
  const std::size_t read = std::fread(line.data(), 1, line.size() - 1, file);
  std::fclose(file);
  // "pid (name) state ppid …", where the name may itself hold spaces and parentheses.
  const std::string_view text(line.data(), read);
  const std::size_t close = text.rfind(')');
  if (close == std::string_view::npos || close + 4 >= text.size()) return std::nullopt;
  char* end = nullptr;
  const long parent = std::strtol(line.data() + close + 4, &end, 10);
  if (end == line.data() + close + 4 || parent < 0) return std::nullopt;
  return static_cast<pid_t>(parent);
}

bool descendsFrom(pid_t process, const std::vector<pid_t>& roots) {
  if (roots.empty()) return false;
  // Bounded, so that a process tree read while it changes cannot loop.
  for (int depth = 0; depth < 256 && process > 0; ++depth) {
    if (std::find(roots.begin(), roots.end(), process) != roots.end()) return true;
    const std::optional<pid_t> parent = parentOf(process);
    if (!parent || *parent == process) return false;
    process = *parent;
  }
  return false;
}

}  // namespace InputKit
