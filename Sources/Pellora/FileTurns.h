#pragma once

#include <filesystem>
#include <mutex>

namespace Pellora {

// One lock per file path, for files that several threads read, change and write back whole:
// without it two writers share the one temporary file of a durable write and can tear it, and
// each can lose the other's change.
struct FileTurns {
  // Holds the turn of that file (its absolute, lexically normal path) until the lock ends.
  static std::unique_lock<std::mutex> take(const std::filesystem::path& file);
};

}  // namespace Pellora
