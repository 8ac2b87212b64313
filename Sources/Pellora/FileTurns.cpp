#include "Pellora/FileTurns.h"

#include <map>
#include <memory>

namespace Pellora {

std::unique_lock<std::mutex> FileTurns::take(const std::filesystem::path& file) {
  static std::mutex registry;
  // Few files ever take turns (the memory files of one folder), so entries are kept.
  static std::map<std::filesystem::path, std::unique_ptr<std::mutex>> turns;
  std::error_code error;
  auto key = std::filesystem::absolute(file, error);
  if (error) key = file;
  key = key.lexically_normal();
  std::mutex* turn = nullptr;
  {
    std::lock_guard<std::mutex> hold(registry);
    auto& slot = turns[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    turn = slot.get();
  }
  return std::unique_lock<std::mutex>(*turn);
}

}  // namespace Pellora
