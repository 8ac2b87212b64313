/*
 * Passes settings through to the defaults store as raw data values; a value of any other type is
 * left where it is and reads as nothing.
 */
#include "SetupStore/UserDefaultsPreferences.h"

namespace SetupStore {

std::optional<std::string> UserDefaultsPreferences::data(std::string_view key) {
  std::optional<Defaults::Value> stored = defaults_.value(key);
  if (!stored) return std::nullopt;
  if (auto* data = std::get_if<Defaults::Data>(&*stored)) return std::move(data->bytes);
  return std::nullopt;
}

Platform::Expected<void> UserDefaultsPreferences::set(const std::optional<std::string>& bytes,
                                                      std::string_view key) {
  // No bytes hands the store no value, whereas an empty string is still set as data of zero
  // length.
  if (!bytes) return defaults_.set(key, std::nullopt);
  return defaults_.set(key, Defaults::Value(Defaults::Data{*bytes}));
}

}  // namespace SetupStore
