// Run by keyring-session.sh: "Keyring" tests with a real gnome-keyring-daemon in a D-Bus session
// of their own, "NoKeyring" tests with no session bus to be reached. Both with a home of their
// own, which the tests search for secrets written in the clear.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Service/StreamKeys.h"
#include "Studio/Session/SecretStore.h"
#include "Support/Keyring/KeyringItems.h"

namespace {

using Studio::SecretStore;
using TestSupport::filesHolding;
using TestSupport::itemCount;

const std::string streamKeys = OutputKit::StreamKeys::keychainService;

// What one secret reads back as from each kind of store; the keyring keeps one item for it.
TEST(Keyring, AKeyringStoreTrimsWhereAMemoryStoreKeepsAsGiven) {
  const SecretStore keyring = SecretStore::keychain(streamKeys);
  const SecretStore memory = SecretStore::memory();
  const struct {
    std::string saved;
    std::optional<std::string> fromKeyring;
  } cases[] = {
      {"  live-key-1234\n", "live-key-1234"},
      {" \t\r\n ", std::nullopt},
      {"", std::nullopt},
      {"ab cd\u00a0ef", "ab cd\u00a0ef"},
      {"\u3000caf\u00e9\u2028", "caf\u00e9"},
      {"\n" + std::string(64 * 1024, 'k') + " ", std::string(64 * 1024, 'k')},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(given.saved.substr(0, 20));
    ASSERT_TRUE(keyring.save(given.saved, "sunday"));
    EXPECT_EQ(keyring.read("sunday"), given.fromKeyring);
    EXPECT_EQ(itemCount(streamKeys, "sunday"), 1);
    ASSERT_TRUE(memory.save(given.saved, "sunday"));
    EXPECT_EQ(memory.read("sunday"), given.saved);
  }
}

TEST(Keyring, ASecondSaveReplacesTheItemInPlace) {
  const SecretStore store = SecretStore::keychain(streamKeys);
  ASSERT_TRUE(store.save("first", "main"));
  ASSERT_TRUE(store.save("other", "hall"));
  ASSERT_TRUE(store.save("second", "main"));
  EXPECT_EQ(store.read("main"), "second");
  EXPECT_EQ(itemCount(streamKeys, "main"), 1);
  EXPECT_EQ(store.read("hall"), "other");
}

TEST(Keyring, RemovingLeavesNoItemAndAMissingOneIsNoFailure) {
  const SecretStore store = SecretStore::keychain(streamKeys);
  ASSERT_TRUE(store.save("to-go", "gone"));
  EXPECT_TRUE(store.remove("gone"));
  EXPECT_EQ(itemCount(streamKeys, "gone"), 0);
  EXPECT_EQ(store.read("gone"), std::nullopt);
  EXPECT_TRUE(store.remove("gone"));
  EXPECT_TRUE(store.remove("never-saved"));
}

TEST(Keyring, AnItemOfAnotherProgramThatIsNotUtf8ReadsAsNone) {
  TestSupport::storeForeignBytes(streamKeys, "foreign", std::string("key\xff\xfe", 5));
  const SecretStore store = SecretStore::keychain(streamKeys);
  EXPECT_EQ(store.read("foreign"), std::nullopt);
  ASSERT_TRUE(store.save("mended", "foreign"));
  EXPECT_EQ(store.read("foreign"), "mended");
}

// The PIN store and the stream-key store are two services: one account name in each is two
// items, and a store made anew over the same service sees what an earlier one saved.
TEST(Keyring, EachServiceKeepsItsOwnItems) {
  ASSERT_TRUE(SecretStore::mac().save("pin-record", "volunteer-pin"));
  ASSERT_TRUE(SecretStore::keychain(streamKeys).save("stream-key", "volunteer-pin"));
  EXPECT_EQ(itemCount(SecretStore::macService, "volunteer-pin"), 1);
  EXPECT_EQ(SecretStore::mac().read("volunteer-pin"), "pin-record");
  EXPECT_EQ(SecretStore::keychain(SecretStore::macService).read("volunteer-pin"), "pin-record");
  EXPECT_EQ(SecretStore::keychain(streamKeys).read("volunteer-pin"), "stream-key");
  EXPECT_TRUE(SecretStore::mac().remove("volunteer-pin"));
  EXPECT_EQ(SecretStore::keychain(streamKeys).read("volunteer-pin"), "stream-key");
}

TEST(Keyring, CopiesOnSeveralThreadsAtOnceKeepEveryAccount) {
  const SecretStore store = SecretStore::keychain(streamKeys);
  std::vector<std::thread> running;
  for (int thread = 0; thread < 4; ++thread) {
    running.emplace_back([store, thread] {
      for (int round = 0; round < 5; ++round) {
        const std::string account = "thread-" + std::to_string(thread);
        EXPECT_TRUE(store.save(account + "-key-" + std::to_string(round), account));
        EXPECT_TRUE(store.read(account).has_value());
      }
    });
  }
  for (std::thread& each : running) each.join();
  for (int thread = 0; thread < 4; ++thread) {
    const std::string account = "thread-" + std::to_string(thread);
    EXPECT_EQ(store.read(account), account + "-key-4");
    EXPECT_EQ(itemCount(streamKeys, account), 1);
  }
}

TEST(Keyring, NoSecretIsWrittenInTheClear) {
  const std::string secret = "clear-text-check-5b81e0";
  ASSERT_TRUE(SecretStore::keychain(streamKeys).save(secret, "clear"));
  ASSERT_TRUE(SecretStore::mac().save(secret, "volunteer-pin"));
  EXPECT_EQ(SecretStore::keychain(streamKeys).read("clear"), secret);
  EXPECT_TRUE(filesHolding(secret).empty());
}

TEST(NoKeyring, KeyringStoresKeepNothingAnywhere) {
  const std::string secret = "fail-closed-check-9e27c4";
  for (const SecretStore& store : {SecretStore::keychain(streamKeys), SecretStore::mac()}) {
    EXPECT_FALSE(store.save(secret, "volunteer-pin"));
    EXPECT_EQ(store.read("volunteer-pin"), std::nullopt);
    EXPECT_FALSE(store.remove("volunteer-pin"));
  }
  EXPECT_TRUE(filesHolding(secret).empty());
}

}  // namespace
