#pragma once

#include <map>
#include <mutex>

#include "SetupStore/Preferences.h"

namespace SetupStore {

// Preferences that live as long as the object, for tests and for a program run that must not
// touch the user's files. Safe from any thread.
class MemoryPreferences final : public Preferences {
 public:
  std::optional<std::string> data(std::string_view key) override;
  Platform::Expected<void> set(const std::optional<std::string>& bytes,
                               std::string_view key) override;

 private:
  std::mutex lock_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace SetupStore
