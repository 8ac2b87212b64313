#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Studio {

// The one way the studio keeps short secrets (a destination's stream key, the volunteer PIN's
// record): one text secret per account name. A small value of three functions, each safe from
// any thread, also at the same time; copies of a store share what lies behind it.
//
// A keyring store keeps its secrets in the desktop's keyring under one service name, one item
// per account; with no keyring, or a locked one, reads give nothing and saves and removals
// false, and nothing is ever written anywhere else. A memory store keeps them in one table of
// its own for as long as any copy lives, and never touches the keyring.
struct SecretStore {
  // The secret stored under the account, or nothing.
  std::function<std::optional<std::string>(const std::string& account)> read;
  // Stores the secret under the account, replacing an earlier one; true when it was kept.
  std::function<bool(const std::string& secret, const std::string& account)> save;
  // Removes the account's secret; true when none is left.
  std::function<bool(const std::string& account)> remove;

  // The keyring service of the volunteer PIN's record.
  static constexpr const char* macService = "com.brevane.vovividir";

  // The keyring's items of the service. A secret is saved without the white space and line
  // breaks at its two ends; an empty one reads as none.
  static SecretStore keychain(const std::string& service);
  // The keyring store of `macService`.
  static SecretStore mac();
  // A new, empty store in memory: secrets are kept and read back exactly as given, an empty
  // one included.
  static SecretStore memory();
};

}  // namespace Studio
