/*
 * The PIN record lives in the secret store, while the lock flag, the wrong tries and the pause
 * live in the defaults. The constructor restores all of them, and each later change sets the
 * member first and then writes the stored copy. Unlocking reads the record anew each time, hashes
 * the typed PIN with the record's salt and compares digests; its result either clears the tries
 * and the lock or moves the count towards a pause.
 */
#include "Studio/Session/VolunteerLock.h"

#include <cmath>
#include <limits>

#include "Platform/Crypto/SameBytes.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Random/Uuid.h"

namespace Studio {

namespace {

using Value = SetupStore::Defaults::Value;

// A missing key and a value of another type both read as none.
std::optional<std::int64_t> storedInteger(SetupStore::Defaults& defaults, std::string_view key) {
  const std::optional<Value> value = defaults.value(key);
  if (!value) return std::nullopt;
  if (const auto* integer = std::get_if<std::int64_t>(&*value)) return *integer;
  return std::nullopt;
}

// Whole milliseconds, rounded up, so that a pause read back never ends before the one stored;
// a date beyond what the integer holds is stored as its largest value.
std::int64_t milliseconds(Platform::Date date) {
  const double rounded = std::ceil(date.secondsSinceReferenceDate * 1000);
  // The negated comparison also catches a NaN, and the bound lies just under the 64-bit limit of
  // about 9.223e18, so the cast below cannot overflow.
  if (!(rounded < 9.2e18)) return std::numeric_limits<std::int64_t>::max();
  if (!(rounded > -9.2e18)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

VolunteerLock::VolunteerLock(SecretStore keys, SetupStore::Defaults& defaults, Platform::Date now)
    : keys_(std::move(keys)), defaults_(defaults) {
  hasPIN_.set(keys_.read(std::string(pinAccount)).has_value());
  // A stored flag without a PIN does not lock, since unlock would have no record to compare with.
  isLocked_.set(hasPIN() && isLocked(defaults_));

  const std::optional<std::int64_t> tries = storedInteger(defaults_, wrongTriesKey);
  // A stored count outside 0 to 4 is ignored and counting starts at 0. This comes before the pause
  // is read, because storeTries below writes the count as well.
  if (tries && *tries >= 0 && *tries < triesBeforePause) wrongTries_ = static_cast<int>(*tries);
  if (const std::optional<std::int64_t> until = storedInteger(defaults_, pausedUntilKey)) {
    const Platform::Date end{static_cast<double>(*until) / 1000};
    const Platform::Date latest = now.advanced(pauseSeconds);
    // With now at 1000 s and a stored end of 5000 s, the pause ends at 1030 s. The shortened end
    // is stored, so that the next start does not grant a fresh 30 seconds again.
    if (end > latest) {
      pausedUntil_.set(latest);
      storeTries();
    } else if (end > now) {
      pausedUntil_.set(end);
    }
  }
}

bool VolunteerLock::isValid(std::string_view pin) {
  if (pin.size() != 4) return false;
  for (const char each : pin) {
    if (each < '0' || each > '9') return false;
  }
  return true;
}

std::string VolunteerLock::hash(std::string_view pin, std::string_view salt) {
  std::string bytes(salt);
  bytes += pin;
  return Platform::sha256Hex(bytes);
}

bool VolunteerLock::isLocked(SetupStore::Defaults& defaults) {
  const std::optional<Value> value = defaults.value(lockedKey);
  const bool* locked = value ? std::get_if<bool>(&*value) : nullptr;
  return locked != nullptr && *locked;
}

bool VolunteerLock::setPIN(std::string_view pin) {
  if (!isValid(pin)) return false;
  // A new salt for each record gives the same PIN a different digest each time it is set.
  const std::string salt = Platform::newUuidText();
  const bool kept = keys_.save(salt + ":" + hash(pin, salt), std::string(pinAccount));
  hasPIN_.set(kept);
  return kept;
}

void VolunteerLock::lock() {
  if (!hasPIN()) return;
  isLocked_.set(true);
  storeLocked(true);
}

bool VolunteerLock::unlock(std::string_view pin, Platform::Date at) {
  // Tested before the record is read: during a pause even the right PIN is refused, and a wrong
  // one is not counted.
  if (isPaused(at)) return false;
  const std::optional<std::string> record = keys_.read(std::string(pinAccount));
  if (!record) return false;
  // UUID text has no colon, so the first one ends the salt.
  const std::size_t colon = record->find(':');
  if (colon == std::string::npos) return false;
  const std::string_view salt = std::string_view(*record).substr(0, colon);
  const std::string_view digest = std::string_view(*record).substr(colon + 1);

  if (Platform::sameBytesInConstantTime(hash(pin, salt), digest)) {
    wrongTries_ = 0;
    pausedUntil_.set(std::nullopt);
    storeTries();
    isLocked_.set(false);
    storeLocked(false);
    return true;
  }
  ++wrongTries_;
  // A fifth wrong PIN at 1000 s pauses until 1030 s and starts the count again at 0, so the next
  // pause takes another five.
  if (wrongTries_ >= triesBeforePause) {
    pausedUntil_.set(at.advanced(pauseSeconds));
    wrongTries_ = 0;
  }
  storeTries();
  return false;
}

bool VolunteerLock::isPaused(Platform::Date at) const {
  // The end itself is outside the pause: at exactly that moment unlocking is possible again.
  return pausedUntil() && *pausedUntil() > at;
}

void VolunteerLock::forget() {
  (void)keys_.remove(std::string(pinAccount));
  hasPIN_.set(false);
  isLocked_.set(false);
  storeLocked(false);
  wrongTries_ = 0;
  pausedUntil_.set(std::nullopt);
  storeTries();
}

bool VolunteerLock::forget(std::string_view signedInAgain, std::string_view account) {
  // Without the test for empty, two missing accounts would match and remove the PIN.
  if (signedInAgain.empty() || signedInAgain != account) return false;
  forget();
  return true;
}

void VolunteerLock::storeLocked(bool locked) { store(lockedKey, Value(locked)); }

void VolunteerLock::storeTries() {
  // A count of 0 is stored as no value, which the constructor reads back as 0.
  store(wrongTriesKey,
        wrongTries_ == 0 ? std::nullopt : std::optional<Value>(std::int64_t{wrongTries_}));
  store(pausedUntilKey,
        pausedUntil() ? std::optional<Value>(milliseconds(*pausedUntil())) : std::nullopt);
}

// Each write replaces the defaults file, so only a change is written. A write the defaults
// refuse leaves the earlier value; the lock itself goes on as decided.
void VolunteerLock::store(std::string_view key, const std::optional<Value>& value) {
  if (defaults_.value(key) == value) return;
  (void)defaults_.set(key, value);
}

}  // namespace Studio
