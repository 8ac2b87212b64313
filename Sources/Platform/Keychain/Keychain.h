#pragma once

#include <optional>
#include <string>

namespace Platform {

// Small secrets in the desktop's keyring, reached over the Secret Service (libsecret): each item
// is found by two texts, the `service` it belongs to and the `account` within it, and lives in
// the keyring's default collection.
//
// Every call is bounded and never asks the person anything: with no Secret Service, a locked
// keyring, a keyring that does not answer within `waitSeconds`, or any other error, reading gives
// nothing and storing or removing gives false. Nothing is ever kept anywhere else, so without a
// keyring secrets are simply not kept. Safe from any thread; each call is its own conversation.
class Keychain {
 public:
  Keychain() = delete;

  // The longest one call waits for the keyring.
  static constexpr double waitSeconds = 5;

  // The secret stored for the account, when it is there, unlocked and valid UTF-8.
  static std::optional<std::string> read(const std::string& service, const std::string& account);
  // Stores the secret for the account, replacing the one stored before.
  static bool store(const std::string& service, const std::string& account,
                    const std::string& secret);
  // Removes the account's secret; true also when there was none.
  static bool remove(const std::string& service, const std::string& account);
};

}  // namespace Platform
