#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "Platform/Base/Failure.h"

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

  // Why the keyring gave no answer, for callers that must tell a missing secret from a keyring
  // that could not be asked. The failures' codes are of `keychainCategory()`.
  enum class Status {
    unavailable = 1,  // no Secret Service on the session bus, or no default collection
    locked,           // the item or the collection is locked
    refused,          // the Secret Service refused the search, the read or the write
    timedOut,         // the keyring did not answer within `waitSeconds`
    unusableText,     // a name or a stored secret that is not valid UTF-8
  };

  // The secret stored for the account; nothing when there is no such item; a failure when the
  // keyring could not be read.
  static Expected<std::optional<std::string>> find(const std::string& service,
                                                   const std::string& account);
  // Stores the secret for the account, replacing the one stored before, or says why not.
  static Expected<void> save(const std::string& service, const std::string& account,
                             const std::string& secret);
};

const std::error_category& keychainCategory();

inline std::error_code make_error_code(Keychain::Status status) {
  return {static_cast<int>(status), keychainCategory()};
}

}  // namespace Platform
