/*
 * Keeps the bytes in a map behind one mutex, which both methods hold for their whole run.
 */
#include "SetupStore/MemoryPreferences.h"

namespace SetupStore {

std::optional<std::string> MemoryPreferences::data(std::string_view key) {
  const std::lock_guard hold(lock_);
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

Platform::Expected<void> MemoryPreferences::set(const std::optional<std::string>& bytes,
                                                std::string_view key) {
  const std::lock_guard hold(lock_);
  if (bytes) {
    values_.insert_or_assign(std::string(key), *bytes);
  } else if (const auto found = values_.find(key); found != values_.end()) {
    // Erased through the iterator, since std::map::erase takes a key of another type only from
    // C++23.
    values_.erase(found);
  }
  return {};
}

}  // namespace SetupStore
