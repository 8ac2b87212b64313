// Run by keyring-session.sh: "Keyring" tests with a real gnome-keyring-daemon in a D-Bus session
// of their own, "NoKeyring" tests with no session bus to be reached. Both with a home of their
// own, which the tests search for keys written in the clear.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "OutputKit/Service/StreamKeys.h"
#include "Platform/Keychain/Keychain.h"
#include "Support/Keyring/KeyringItems.h"

namespace OutputKit {
namespace {

using TestSupport::filesHolding;
using TestSupport::itemCount;
using TestSupport::storeForeignBytes;

const std::string service = StreamKeys::keychainService;

TEST(Keyring, SavedKeysReadBackWithoutTheirOuterBlanks) {
  const StreamKeys keys = StreamKeys::keychain();
  const std::string large(64 * 1024, 'k');
  const struct {
    std::string saved;
    std::string read;
  } cases[] = {
      {"  live-key-1234 \n", "live-key-1234"},
      {"\t\r\nab cd  ef\r\n", "ab cd  ef"},
      {"\u00a0\u2003key\u2028\u3000", "key"},
      {"caf\u00e9-\u00fc", "caf\u00e9-\u00fc"},
      {" " + large + "\n", large},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(given.read.substr(0, 20));
    ASSERT_TRUE(keys.save(given.saved, "sunday"));
    EXPECT_EQ(keys.read("sunday"), given.read);
    EXPECT_EQ(itemCount(service, "sunday"), 1);
  }
}

TEST(Keyring, AKeyOfBlanksOnlyIsStoredButReadsAsNoKey) {
  const StreamKeys keys = StreamKeys::keychain();
  ASSERT_TRUE(keys.save(" \t\r\n ", "blank"));
  EXPECT_EQ(itemCount(service, "blank"), 1);
  EXPECT_EQ(keys.read("blank"), std::nullopt);
  EXPECT_EQ(keys.read("never-saved"), std::nullopt);
}

TEST(Keyring, ASecondSaveReplacesTheFirstAndLeavesOtherIdsAlone) {
  const StreamKeys keys = StreamKeys::keychain();
  ASSERT_TRUE(keys.save("first", "main"));
  ASSERT_TRUE(keys.save("other", "backup-room"));
  ASSERT_TRUE(keys.save("second", "main"));
  EXPECT_EQ(keys.read("main"), "second");
  EXPECT_EQ(itemCount(service, "main"), 1);
  EXPECT_EQ(keys.read("backup-room"), "other");
}

TEST(Keyring, DeletingRemovesTheItemAndAMissingOneIsNoFailure) {
  const StreamKeys keys = StreamKeys::keychain();
  ASSERT_TRUE(keys.save("to-go", "gone"));
  EXPECT_TRUE(keys.remove("gone"));
  EXPECT_EQ(itemCount(service, "gone"), 0);
  EXPECT_EQ(keys.read("gone"), std::nullopt);
  EXPECT_TRUE(keys.remove("gone"));
  EXPECT_TRUE(keys.remove("never-saved"));
}

TEST(Keyring, ServiceNamesKeepTheirKeysApart) {
  const StreamKeys streams = StreamKeys::keychain();
  const StreamKeys own = StreamKeys::keychain("com.brevane.tessary.other");
  ASSERT_TRUE(streams.save("stream", "same-id"));
  ASSERT_TRUE(own.save("own", "same-id"));
  EXPECT_EQ(streams.read("same-id"), "stream");
  EXPECT_EQ(own.read("same-id"), "own");
  EXPECT_TRUE(own.remove("same-id"));
  EXPECT_EQ(streams.read("same-id"), "stream");
}

TEST(Keyring, BytesThatAreNotUtf8AreNoKey) {
  storeForeignBytes(service, "foreign", std::string("ab\xff\xfe", 4));
  EXPECT_EQ(StreamKeys::keychain().read("foreign"), std::nullopt);
  // Our own save replaces it.
  ASSERT_TRUE(StreamKeys::keychain().save("mended", "foreign"));
  EXPECT_EQ(StreamKeys::keychain().read("foreign"), "mended");
}

TEST(Keyring, NoKeyIsWrittenInTheClear) {
  const std::string key = "clear-text-check-7f3a9c";
  ASSERT_TRUE(StreamKeys::keychain().save(key, "clear"));
  EXPECT_EQ(StreamKeys::keychain().read("clear"), key);
  EXPECT_TRUE(filesHolding(key).empty());
}

TEST(NoKeyring, WithoutASecretServiceNothingIsKeptAnywhere) {
  const StreamKeys keys = StreamKeys::keychain();
  const std::string key = "fail-closed-check-42d1";
  const auto began = std::chrono::steady_clock::now();
  EXPECT_FALSE(keys.save(key, "sunday"));
  EXPECT_EQ(keys.read("sunday"), std::nullopt);
  EXPECT_FALSE(keys.remove("sunday"));
  EXPECT_FALSE(Platform::Keychain::store(service, "sunday", key));
  EXPECT_LT(std::chrono::steady_clock::now() - began,
            std::chrono::duration<double>(4 * Platform::Keychain::waitSeconds));
  EXPECT_TRUE(filesHolding(key).empty());
}

}  // namespace
}  // namespace OutputKit
