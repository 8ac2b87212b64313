#include "InputKit/Runtime/ProcessTree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace InputKit {

std::optional<pid_t> parentOf(pid_t process) {
  const std::string path = "/proc/" + std::to_string(process) + "/stat";
  std::FILE* file = std::fopen(path.c_str(), "re");
  if (file == nullptr) return std::nullopt;
  // The parent comes early; the name before it is at most 64 bytes long.
  std::array<char, 512> line{};
  const std::size_t read = std::fread(line.data(), 1, line.size(), file);
  std::fclose(file);
  return parentInStat(std::string_view(line.data(), read));
}

std::optional<pid_t> parentInStat(std::string_view stat) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat.substr(close + 1);
  // " state ppid": one space, one letter, one space, then the digits.
  if (rest.size() < 4 || rest[0] != ' ' || rest[2] != ' ') return std::nullopt;
  rest.remove_prefix(3);
  std::int64_t parent = 0;
  std::size_t digits = 0;
  while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') {
    parent = parent * 10 + (rest[digits] - '0');
    ++digits;
  }
  if (digits == 0 || parent > std::numeric_limits<pid_t>::max()) return std::nullopt;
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
