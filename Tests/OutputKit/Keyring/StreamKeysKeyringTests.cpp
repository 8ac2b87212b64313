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

namespace OutputKit {
namespace {

std::filesystem::path home() { return std::getenv("HOME"); }

// The files under the home that hold the text anywhere in their bytes.
std::vector<std::filesystem::path> filesHolding(const std::string& text) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           home(), std::filesystem::directory_options::skip_permission_denied)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    if (bytes.str().find(text) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

GHashTable* attributes(const std::string& service, const std::string& account) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
  g_hash_table_insert(table, g_strdup("account"), g_strdup(account.c_str()));
  return table;
}

// The test's own look into the keyring, past the code under test: the items of an account.
int itemCount(const std::string& service, const std::string& account) {
  GHashTable* table = attributes(service, account);
  GError* error = nullptr;
  GList* items =
      secret_service_search_sync(nullptr, nullptr, table, SECRET_SEARCH_ALL, nullptr, &error);
  g_hash_table_unref(table);
  EXPECT_EQ(error, nullptr) << (error ? error->message : "");
  if (error != nullptr) g_error_free(error);
  const int count = static_cast<int>(g_list_length(items));
  g_list_free_full(items, g_object_unref);
  return count;
}

// Another program's item under the same schema, with bytes that are not UTF-8.
void storeForeignBytes(const std::string& service, const std::string& account,
                       const std::string& bytes) {
  SecretSchema schema{};
  schema.name = "com.brevane.tessary.Secret";
  schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  GHashTable* table = attributes(service, account);
  SecretValue* value =
      secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
  GError* error = nullptr;
  const gboolean stored = secret_service_store_sync(
      nullptr, &schema, table, SECRET_COLLECTION_DEFAULT, "foreign", value, nullptr, &error);
  secret_value_unref(value);
  g_hash_table_unref(table);
  ASSERT_TRUE(stored) << (error ? error->message : "");
}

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
