#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/SecretStore.h"

namespace Studio {

// Keeps a volunteer in the simple live screen until the church's four-digit PIN is typed. It
// holds whether a PIN exists and whether the lock is on, checks a typed PIN against the stored
// record ("salt:digest", the salt a fresh UUID, the digest the lower-case SHA-256 of the salt
// followed by the PIN), and pauses unlocking for 30 seconds after the fifth wrong PIN in a row.
//
// The lock flag, the count of wrong PINs and the pause live in the user's defaults, so that
// neither a quit nor a new studio opening lifts them. This is a lock of the interface, not a
// security boundary: the keyring and the defaults are open to the desktop's user.
//
// Refuses only locking without a PIN and unlocking with a wrong PIN or during a pause; what is
// hidden while locked is for its readers to decide. Never logs. Main queue only; `defaults`
// outlives the object.
class VolunteerLock {
 public:
  static constexpr std::string_view pinAccount = "volunteer-pin";
  // Bool: the lock is on.
  static constexpr std::string_view lockedKey = "volunteer.locked";
  // Integer: the wrong PINs since the last right one or pause, 0 to 4.
  static constexpr std::string_view wrongTriesKey = "volunteer.wrongTries";
  // Integer: the end of the pause, in milliseconds since the reference date.
  static constexpr std::string_view pausedUntilKey = "volunteer.pausedUntil";
  static constexpr int triesBeforePause = 5;
  static constexpr double pauseSeconds = 30;

  // Reads the PIN record's presence, the lock flag, the count and the pause. A stored pause
  // that ends more than a pause after `now` (the clock was set back) ends a pause after `now`.
  VolunteerLock(SecretStore keys, SetupStore::Defaults& defaults,
                Platform::Date now = Platform::Date::now());

  // Exactly four ASCII digits.
  static bool isValid(std::string_view pin);
  // The record's digest for that PIN and salt: 64 lower-case hexadecimal digits.
  static std::string hash(std::string_view pin, std::string_view salt);
  // The stored lock flag, read without a lock object.
  static bool isLocked(SetupStore::Defaults& defaults);

  // --- Observed ------------------------------------------------------------------------------
  bool isLocked() const { return isLocked_.get(); }
  bool hasPIN() const { return hasPIN_.get(); }
  // No unlocking is tried before this moment; none without a pause.
  const std::optional<Platform::Date>& pausedUntil() const { return pausedUntil_.get(); }
  [[nodiscard]] Platform::Observation observeLocked(std::function<void(const bool&)> observer) {
    return isLocked_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeHasPIN(std::function<void(const bool&)> observer) {
    return hasPIN_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observePausedUntil(
      std::function<void(const std::optional<Platform::Date>&)> observer) {
    return pausedUntil_.observe(std::move(observer));
  }
  int wrongTries() const { return wrongTries_; }

  // --- Changing ------------------------------------------------------------------------------
  // Stores a new record for a valid PIN; whether the PIN store kept it. The lock stays as it is.
  bool setPIN(std::string_view pin);
  // Turns the lock on when there is a PIN.
  void lock();
  // Turns the lock off when the typed PIN is right and no pause lasts at `at`; a wrong one
  // counts towards the pause.
  bool unlock(std::string_view pin, Platform::Date at);
  bool isPaused(Platform::Date at) const;
  // Removes the PIN, turns the lock off and clears the count and the pause.
  void forget();
  // Forgets the PIN when the account signed in before (not empty) is this account.
  bool forget(std::string_view signedInAgain, std::string_view account);

 private:
  void storeLocked(bool locked);
  // The count and the pause as they are now, into the defaults; cleared when both are unset.
  void storeTries();
  void store(std::string_view key, const std::optional<SetupStore::Defaults::Value>& value);

  const SecretStore keys_;
  SetupStore::Defaults& defaults_;
  Platform::Observable<bool> isLocked_{false};
  Platform::Observable<bool> hasPIN_{false};
  Platform::Observable<std::optional<Platform::Date>> pausedUntil_{std::nullopt};
  int wrongTries_ = 0;
};

}  // namespace Studio
