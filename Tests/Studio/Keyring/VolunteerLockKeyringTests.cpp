// Run by keyring-session.sh with the secret store's keyring tests: "Keyring" with a real
// gnome-keyring-daemon, "NoKeyring" with no session bus to be reached, each with a home of its
// own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SetupStore/Defaults.h"
#include "Studio/Session/SecretStore.h"
#include "Studio/Session/VolunteerLock.h"
#include "Support/Keyring/KeyringItems.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using Studio::SecretStore;
using Studio::VolunteerLock;
using TestSupport::filesHolding;
using TestSupport::itemCount;

const Platform::Date morning{800'000'000};
const std::string pinService = SecretStore::macService;
const std::string pinAccount(VolunteerLock::pinAccount);

// The PIN set through one lock object is what the next one, made at the next studio opening,
// checks; the keyring holds one item for it and no file under the home holds it in the clear.
TEST(KeyringVolunteerLock, APINSetByOneLockUnlocksTheNext) {
  const TestSupport::LogCapture log;
  const TestSupport::TemporaryFolder folder;
  SetupStore::Defaults defaults(folder / "defaults.json");
  {
    VolunteerLock first(SecretStore::mac(), defaults, morning);
    ASSERT_TRUE(first.setPIN("2580"));
    ASSERT_TRUE(first.setPIN("4711"));
    first.lock();
  }
  EXPECT_EQ(itemCount(pinService, pinAccount), 1);
  const std::string record = SecretStore::mac().read(pinAccount).value_or("");
  ASSERT_EQ(record.size(), 101u);
  EXPECT_EQ(filesHolding(record.substr(37)), std::vector<std::filesystem::path>{});

  VolunteerLock next(SecretStore::mac(), defaults, morning);
  EXPECT_TRUE(next.hasPIN());
  EXPECT_TRUE(next.isLocked());
  EXPECT_FALSE(next.unlock("2580", morning));
  EXPECT_TRUE(next.unlock("4711", morning));
  next.forget();
  EXPECT_EQ(itemCount(pinService, pinAccount), 0);

  for (const Platform::LogRecord& line : log.records()) {
    EXPECT_EQ(line.message.find("4711"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(record.substr(37)), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(record.substr(0, 36)), std::string::npos) << line.message;
  }
}

// An item another program left under the PIN's account whose bytes are no text reads as no
// PIN: the lock starts off and no typed PIN unlocks.
TEST(KeyringVolunteerLock, AForeignItemThatIsNoTextIsNoPIN) {
  TestSupport::storeForeignBytes(pinService, pinAccount, "\xff\xfe:\x80");
  const TestSupport::TemporaryFolder folder;
  SetupStore::Defaults defaults(folder / "defaults.json");
  ASSERT_TRUE(defaults.set(VolunteerLock::lockedKey, SetupStore::Defaults::Value(true)));
  VolunteerLock lock(SecretStore::mac(), defaults, morning);
  EXPECT_FALSE(lock.hasPIN());
  EXPECT_FALSE(lock.isLocked());
  EXPECT_FALSE(lock.unlock("2580", morning));
  ASSERT_TRUE(SecretStore::mac().remove(pinAccount));
}

// Without a keyring no PIN can be set, so the lock never goes on.
TEST(NoKeyringVolunteerLock, NoPINIsSetAndTheLockStaysOff) {
  const TestSupport::TemporaryFolder folder;
  SetupStore::Defaults defaults(folder / "defaults.json");
  VolunteerLock lock(SecretStore::mac(), defaults, morning);
  EXPECT_FALSE(lock.hasPIN());
  EXPECT_FALSE(lock.setPIN("2580"));
  EXPECT_FALSE(lock.hasPIN());
  lock.lock();
  EXPECT_FALSE(lock.isLocked());
  EXPECT_FALSE(lock.unlock("2580", morning));
  EXPECT_EQ(defaults.value(VolunteerLock::lockedKey), std::nullopt);
}

}  // namespace
