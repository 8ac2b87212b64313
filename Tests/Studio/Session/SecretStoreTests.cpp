/*
 * Checks the in-memory SecretStore through save, read and remove, each addressed by an account
 * name. A store made by memory() holds a table that its copies share, so a change through one copy
 * is seen through the others, while a second memory() call starts a table of its own. The last
 * test works on one table from eight threads at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Studio/Session/SecretStore.h"

namespace {

using Studio::SecretStore;

TEST(MemorySecretStore, KeepsEverySecretExactlyAsGiven) {
  const SecretStore store = SecretStore::memory();
  // Each secret goes to the same account, so a save also has to replace the one before it. The
  // empty string must come back as a secret, not as nullopt, and the bytes ff and fe, which are
  // not valid UTF-8, must survive.
  const std::string cases[] = {
      "  live-key-1234\n", "", " \t\r\n ", "ab cd", std::string(64 * 1024, 'k'),
      std::string("ab\xff\xfe", 4),
  };
  for (const std::string& secret : cases) {
    SCOPED_TRACE(secret.substr(0, 20));
    ASSERT_TRUE(store.save(secret, "sunday"));
    EXPECT_EQ(store.read("sunday"), secret);
  }
  EXPECT_EQ(store.read("never-saved"), std::nullopt);
}

TEST(MemorySecretStore, RemovingLeavesNoSecretAndAMissingOneIsNoFailure) {
  const SecretStore store = SecretStore::memory();
  ASSERT_TRUE(store.save("first", "main"));
  ASSERT_TRUE(store.save("other", "hall"));
  ASSERT_TRUE(store.save("second", "main"));
  EXPECT_EQ(store.read("main"), "second");
  EXPECT_TRUE(store.remove("main"));
  EXPECT_EQ(store.read("main"), std::nullopt);
  EXPECT_EQ(store.read("hall"), "other");
  EXPECT_TRUE(store.remove("main"));
  EXPECT_TRUE(store.remove("never-saved"));
}

TEST(MemorySecretStore, CopiesShareOneTableAndSeparateStoresDoNot) {
  const SecretStore first = SecretStore::memory();
  const SecretStore copy = first;
  const SecretStore separate = SecretStore::memory();
  ASSERT_TRUE(copy.save("pin-record", "volunteer-pin"));
  EXPECT_EQ(first.read("volunteer-pin"), "pin-record");
  EXPECT_EQ(separate.read("volunteer-pin"), std::nullopt);
  ASSERT_TRUE(separate.save("own", "volunteer-pin"));
  EXPECT_EQ(copy.read("volunteer-pin"), "pin-record");
  ASSERT_TRUE(first.remove("volunteer-pin"));
  EXPECT_EQ(copy.read("volunteer-pin"), std::nullopt);
  EXPECT_EQ(separate.read("volunteer-pin"), "own");
}

// Copies in several threads at once, each on accounts of its own and all on one shared
// account: every thread's own secrets survive the others' work.
TEST(MemorySecretStore, CopiesOnManyThreadsAtOnceKeepEachOthersSecrets) {
  const SecretStore store = SecretStore::memory();
  constexpr int threads = 8;
  constexpr int rounds = 2000;
  std::vector<std::thread> running;
  for (int thread = 0; thread < threads; ++thread) {
    // Capturing store by value gives each thread its own copy over the one table.
    running.emplace_back([store, thread] {
      const std::string own = "account-" + std::to_string(thread);
      for (int round = 0; round < rounds; ++round) {
        const std::string secret = own + "-" + std::to_string(round);
        // Sixteen accounts per thread are reused in turn: round 18 saves account-3-2 in thread 3,
        // then removes it, as 18 divides by 3.
        EXPECT_TRUE(store.save(secret, own + "-" + std::to_string(round % 16)));
        EXPECT_TRUE(store.save(secret, "shared"));
        EXPECT_TRUE(store.read("shared").has_value());
        if (round % 3 == 0) {
          EXPECT_TRUE(store.remove(own + "-" + std::to_string(round % 16)));
        }
      }
      // This account has no round suffix, so the removals above never touch it.
      EXPECT_TRUE(store.save("kept", own));
    });
  }
  for (std::thread& each : running) each.join();
  for (int thread = 0; thread < threads; ++thread) {
    EXPECT_EQ(store.read("account-" + std::to_string(thread)), "kept");
  }
}

}  // namespace
