#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SetupStore/Defaults.h"
#include "Studio/Session/SecretStore.h"
#include "Studio/Session/VolunteerLock.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::Date;
using Studio::SecretStore;
using Studio::VolunteerLock;

const Date morning{800'000'000};
const std::string account(VolunteerLock::pinAccount);

// The digest `openssl dgst -sha256` gives for the bytes.
std::string opensslDigest(const std::string& bytes) {
  const std::string command = "printf %s '" + bytes + "' | openssl dgst -sha256 -r";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return {};
  char line[256] = {};
  if (std::fgets(line, sizeof line, pipe.get()) == nullptr) return {};
  return std::string(line).substr(0, 64);
}

// A lock over a memory PIN store and the user's defaults in a file of the test's own; each
// `relaunch` makes a new lock over the same two, as the next studio opening does.
class VolunteerLockTest : public ::testing::Test {
 protected:
  VolunteerLock& relaunch(Date now = morning) {
    lock.reset();
    defaults = std::make_unique<SetupStore::Defaults>(file);
    lock = std::make_unique<VolunteerLock>(keys, *defaults, now);
    return *lock;
  }

  // Defaults as another program left them, read by the next lock.
  void leaveDefaults(const std::string& text) {
    lock.reset();
    defaults.reset();
    std::ofstream(file, std::ios::binary) << text;
  }

  std::optional<SetupStore::Defaults::Value> stored(std::string_view key) const {
    return SetupStore::Defaults(file).value(key);
  }

  std::optional<std::string> record() const { return keys.read(account); }

  TestSupport::TemporaryFolder folder;
  const std::filesystem::path file = folder / "defaults.json";
  SecretStore keys = SecretStore::memory();
  std::unique_ptr<SetupStore::Defaults> defaults;
  std::unique_ptr<VolunteerLock> lock;
};

TEST_F(VolunteerLockTest, OnlyFourASCIIDigitsAreAPIN) {
  const struct {
    std::string pin;
    bool valid;
  } cases[] = {
      {"1234", true},
      {"0000", true},
      {"9999", true},
      {"", false},
      {"123", false},
      {"12345", false},
      {"12a4", false},
      {"12 4", false},
      {"123\n", false},
      {"\uff11\uff12\uff13\uff14", false},  // full-width digits
      {"\u0661\u0662\u0663\u0664", false},  // Arabic-Indic digits
      {"12\u00b934", false},                // a superscript one among them
      {std::string(1 << 20, '1'), false},
  };
  VolunteerLock& made = relaunch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pin.substr(0, 12));
    EXPECT_EQ(VolunteerLock::isValid(c.pin), c.valid);
    if (c.valid) continue;
    EXPECT_FALSE(made.setPIN(c.pin));
    EXPECT_FALSE(made.hasPIN());
    EXPECT_EQ(record(), std::nullopt);
  }
}

TEST_F(VolunteerLockTest, TheRecordIsAFreshUpperCaseSaltAndTheLowerCaseDigestOfSaltAndPIN) {
  VolunteerLock& made = relaunch();
  ASSERT_TRUE(made.setPIN("2580"));
  EXPECT_TRUE(made.hasPIN());
  const std::string first = record().value_or("");
  ASSERT_EQ(first.size(), 101u) << first;
  EXPECT_TRUE(std::regex_match(
      first,
      std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}:[0-9a-f]{64}")))
      << first;
  const std::string salt = first.substr(0, 36);
  EXPECT_EQ(first.substr(37), opensslDigest(salt + "2580"));
  EXPECT_EQ(VolunteerLock::hash("2580", salt), first.substr(37));

  // A second PIN replaces the record, with a salt of its own, and only it unlocks.
  ASSERT_TRUE(made.setPIN("1397"));
  const std::string second = record().value_or("");
  EXPECT_NE(second.substr(0, 36), salt);
  EXPECT_EQ(second.substr(37), opensslDigest(second.substr(0, 36) + "1397"));
  made.lock();
  EXPECT_FALSE(made.unlock("2580", morning));
  EXPECT_TRUE(made.isLocked());
  EXPECT_TRUE(made.unlock("1397", morning));
  EXPECT_FALSE(made.isLocked());
}

TEST_F(VolunteerLockTest, LocksOnlyWithAPINAndKeepsTheFlagForTheNextLaunch) {
  VolunteerLock& none = relaunch();
  none.lock();
  EXPECT_FALSE(none.isLocked());
  EXPECT_EQ(stored(VolunteerLock::lockedKey), std::nullopt);

  ASSERT_TRUE(none.setPIN("2580"));
  none.lock();
  EXPECT_TRUE(none.isLocked());
  EXPECT_EQ(stored(VolunteerLock::lockedKey), SetupStore::Defaults::Value(true));
  EXPECT_TRUE(VolunteerLock::isLocked(*defaults));
  ASSERT_TRUE(none.setPIN("1397"));
  EXPECT_TRUE(none.isLocked()) << "a new PIN keeps the lock on";

  EXPECT_TRUE(relaunch().isLocked());
  EXPECT_TRUE(relaunch().hasPIN());

  // The flag without a record is ignored.
  ASSERT_TRUE(keys.remove(account));
  EXPECT_FALSE(relaunch().isLocked());
  EXPECT_FALSE(lock->hasPIN());
}

// Dates are given: the pause is tested with any clock.
TEST_F(VolunteerLockTest, TheFifthWrongPINPausesUnlockingForThirtySeconds) {
  VolunteerLock& made = relaunch();
  ASSERT_TRUE(made.setPIN("2580"));
  made.lock();
  for (int wrong = 1; wrong <= 4; ++wrong) {
    EXPECT_FALSE(made.unlock("0000", morning.advanced(wrong)));
    EXPECT_EQ(made.wrongTries(), wrong);
  }
  EXPECT_TRUE(made.unlock("2580", morning.advanced(5)));
  EXPECT_EQ(made.wrongTries(), 0);
  EXPECT_FALSE(made.isLocked());
  EXPECT_EQ(stored(VolunteerLock::lockedKey), SetupStore::Defaults::Value(false));

  made.lock();
  // A typed text that is no PIN at all is a wrong try as well.
  for (const std::string wrong : {"1", "25800", "abcd", "0000"}) {
    EXPECT_FALSE(made.unlock(wrong, morning.advanced(10)));
  }
  EXPECT_EQ(made.wrongTries(), 4);
  EXPECT_EQ(made.pausedUntil(), std::nullopt);
  EXPECT_FALSE(made.unlock("9999", morning.advanced(10.5)));
  EXPECT_EQ(made.pausedUntil(), morning.advanced(40.5));
  EXPECT_EQ(made.wrongTries(), 0);
  EXPECT_TRUE(made.isPaused(morning.advanced(40.4)));

  // During the pause even the right PIN is refused, and nothing is counted.
  EXPECT_FALSE(made.unlock("2580", morning.advanced(40.4)));
  EXPECT_FALSE(made.unlock("0000", morning.advanced(40.4)));
  EXPECT_EQ(made.wrongTries(), 0);
  EXPECT_TRUE(made.isLocked());

  // At the pause's end unlocking is tried again.
  EXPECT_FALSE(made.isPaused(morning.advanced(40.5)));
  EXPECT_TRUE(made.unlock("2580", morning.advanced(40.5)));
  EXPECT_EQ(made.pausedUntil(), std::nullopt);
  EXPECT_FALSE(made.isLocked());
}

// A new lock is made at every studio opening: neither it nor a relaunch lifts the count or the
// pause, and a right PIN clears what was stored.
TEST_F(VolunteerLockTest, TheCountAndThePauseOutliveTheLockObject) {
  ASSERT_TRUE(relaunch().setPIN("2580"));
  lock->lock();
  for (int wrong = 1; wrong <= 4; ++wrong) EXPECT_FALSE(lock->unlock("0000", morning));
  EXPECT_EQ(stored(VolunteerLock::wrongTriesKey), SetupStore::Defaults::Value(std::int64_t{4}));

  VolunteerLock& second = relaunch(morning.advanced(1));
  EXPECT_EQ(second.wrongTries(), 4);
  EXPECT_FALSE(second.unlock("1111", morning.advanced(2)));
  EXPECT_EQ(second.pausedUntil(), morning.advanced(32));

  VolunteerLock& third = relaunch(morning.advanced(10));
  EXPECT_TRUE(third.isLocked());
  EXPECT_EQ(third.pausedUntil(), morning.advanced(32));
  EXPECT_FALSE(third.unlock("2580", morning.advanced(20)));
  EXPECT_TRUE(third.isLocked());

  VolunteerLock& fourth = relaunch(morning.advanced(33));
  EXPECT_EQ(fourth.pausedUntil(), std::nullopt) << "the pause is over";
  EXPECT_FALSE(fourth.unlock("1111", morning.advanced(33)));
  EXPECT_EQ(fourth.wrongTries(), 1);
  EXPECT_TRUE(fourth.unlock("2580", morning.advanced(34)));
  EXPECT_EQ(stored(VolunteerLock::wrongTriesKey), std::nullopt);
  EXPECT_EQ(stored(VolunteerLock::pausedUntilKey), std::nullopt);
  EXPECT_EQ(relaunch(morning.advanced(35)).wrongTries(), 0);
}

// A clock set back after the pause began would make the stored pause last as long as it was
// set back: it lasts a pause from the new lock's start instead, and is stored so.
TEST_F(VolunteerLockTest, APauseFarAheadOfTheClockLastsOnlyAPauseFromNow) {
  ASSERT_TRUE(relaunch().setPIN("2580"));
  lock->lock();
  for (int wrong = 1; wrong <= 5; ++wrong) EXPECT_FALSE(lock->unlock("0000", morning));
  ASSERT_EQ(lock->pausedUntil(), morning.advanced(30));

  const Date setBack = morning.advanced(-86'400);
  VolunteerLock& after = relaunch(setBack);
  EXPECT_EQ(after.pausedUntil(), setBack.advanced(30));
  EXPECT_TRUE(after.isPaused(setBack.advanced(29)));
  // Stored so: a later opening does not push the end on again.
  EXPECT_EQ(relaunch(setBack.advanced(5)).pausedUntil(), setBack.advanced(30));
  EXPECT_TRUE(relaunch(setBack.advanced(30)).unlock("2580", setBack.advanced(30)));
}

// Values another program wrote, of the wrong type or out of range, read as their defaults.
TEST_F(VolunteerLockTest, StoredValuesOfTheWrongTypeOrOutOfRangeReadAsTheirDefaults) {
  const struct {
    std::string value;
    bool locked;
    int tries;
    std::optional<Date> pausedUntil;
  } cases[] = {
      {R"("volunteer.locked": {"string": "true"})", false, 0, std::nullopt},
      {R"("volunteer.locked": {"integer": 1})", false, 0, std::nullopt},
      {R"("volunteer.locked": {"boolean": true})", true, 0, std::nullopt},
      {R"("volunteer.wrongTries": {"integer": -5})", false, 0, std::nullopt},
      {R"("volunteer.wrongTries": {"integer": 5})", false, 0, std::nullopt},
      {R"("volunteer.wrongTries": {"integer": 1e300})", false, 0, std::nullopt},
      {R"("volunteer.wrongTries": {"string": "3"})", false, 0, std::nullopt},
      {R"("volunteer.wrongTries": {"integer": 3})", false, 3, std::nullopt},
      {R"("volunteer.pausedUntil": {"integer": -5})", false, 0, std::nullopt},
      {R"("volunteer.pausedUntil": {"integer": 1e300})", false, 0, std::nullopt},
      {R"("volunteer.pausedUntil": {"boolean": true})", false, 0, std::nullopt},
      {R"("volunteer.pausedUntil": {"integer": 9223372036854775807})", false, 0,
       morning.advanced(30)},
      {R"("volunteer.pausedUntil": {"integer": 800000012000})", false, 0, morning.advanced(12)},
      // Not JSON at all: the whole file reads as empty.
      {R"("volunteer.wrongTries": {"integer": NaN}, "volunteer.locked": {"boolean": true})", false,
       0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    leaveDefaults("{" + c.value + "}");
    ASSERT_TRUE(keys.save("A:b", account));
    VolunteerLock& made = relaunch();
    EXPECT_EQ(made.isLocked(), c.locked);
    EXPECT_EQ(made.wrongTries(), c.tries);
    EXPECT_EQ(made.pausedUntil(), c.pausedUntil);
  }
}

// PIN records another program wrote: none unlocks, and only a record with a digest to compare
// counts a wrong try.
TEST_F(VolunteerLockTest, ARecordNotOfTheLocksOwnFormNeverUnlocks) {
  const std::string salt = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
  std::string upperDigest = VolunteerLock::hash("2580", salt);
  for (char& each : upperDigest) each = static_cast<char>(std::toupper(each));
  const struct {
    std::string record;
    int tries;
  } cases[] = {
      {"", 0},
      {"no separator here", 0},
      {std::string(10'000, '7'), 0},
      {salt + ":not hex at all", 1},
      {salt + ":", 1},
      {salt + ":" + upperDigest, 1},
      {salt + ":" + VolunteerLock::hash("2580", salt) + "\n", 1},
      {std::string(10'000, 'F') + ":" + VolunteerLock::hash("2580", salt), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.substr(0, 60));
    ASSERT_TRUE(keys.save(c.record, account));
    VolunteerLock& made = relaunch();
    EXPECT_FALSE(made.unlock("2580", morning));
    EXPECT_EQ(made.wrongTries(), c.tries);
    ASSERT_TRUE(keys.remove(account));
    leaveDefaults("{}");
  }
  // The same salt with its right digest does unlock: the cases above fail on their form alone.
  ASSERT_TRUE(keys.save(salt + ":" + VolunteerLock::hash("2580", salt), account));
  EXPECT_TRUE(relaunch().unlock("2580", morning));
}

TEST_F(VolunteerLockTest, ForgettingRemovesThePINAndTheLockAndClearsTheCount) {
  VolunteerLock& made = relaunch();
  ASSERT_TRUE(made.setPIN("2580"));
  made.lock();
  EXPECT_FALSE(made.unlock("0000", morning));
  EXPECT_FALSE(made.forget("", ""));
  EXPECT_FALSE(made.forget("pastor@stanne.example", "tech@stanne.example"));
  EXPECT_TRUE(made.hasPIN());
  EXPECT_TRUE(made.isLocked());

  EXPECT_TRUE(made.forget("tech@stanne.example", "tech@stanne.example"));
  EXPECT_FALSE(made.hasPIN());
  EXPECT_FALSE(made.isLocked());
  EXPECT_EQ(made.wrongTries(), 0);
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_EQ(stored(VolunteerLock::lockedKey), SetupStore::Defaults::Value(false));
  EXPECT_EQ(stored(VolunteerLock::wrongTriesKey), std::nullopt);
  EXPECT_FALSE(made.unlock("2580", morning));
}

// A PIN store that keeps nothing: setting answers false and says there is no PIN, though the
// earlier record, which the next lock reads, is still stored.
TEST_F(VolunteerLockTest, APINTheStoreDidNotKeepLeavesTheLockWithoutAPIN) {
  ASSERT_TRUE(relaunch().setPIN("2580"));
  const SecretStore memory = keys;
  keys.save = [](const std::string&, const std::string&) { return false; };
  VolunteerLock& refusing = relaunch();
  EXPECT_TRUE(refusing.hasPIN());
  EXPECT_FALSE(refusing.setPIN("1397"));
  EXPECT_FALSE(refusing.hasPIN());
  refusing.lock();
  EXPECT_FALSE(refusing.isLocked());
  keys = memory;
  EXPECT_TRUE(relaunch().hasPIN());
  EXPECT_TRUE(lock->unlock("2580", morning));
}

}  // namespace
