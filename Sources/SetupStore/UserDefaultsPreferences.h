#pragma once

#include "SetupStore/Defaults.h"
#include "SetupStore/Preferences.h"

namespace SetupStore {

// Preferences kept in the user's defaults file: each setting one data value whose bytes are its
// JSON text. A value of another type under the key reads as nothing.
class UserDefaultsPreferences final : public Preferences {
 public:
  explicit UserDefaultsPreferences(Defaults& defaults) : defaults_(defaults) {}

  std::optional<std::string> data(std::string_view key) override;
  Platform::Expected<void> set(const std::optional<std::string>& bytes,
                               std::string_view key) override;

 private:
  Defaults& defaults_;
};

}  // namespace SetupStore
