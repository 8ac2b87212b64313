// The keyring tests' own look into the keyring and the home, past the code under test. Header
// only: just the keyring test programs link libsecret.
#pragma once

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// The files under $HOME that hold the text anywhere in their bytes.
inline std::vector<std::filesystem::path> filesHolding(const std::string& text) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::getenv("HOME"), std::filesystem::directory_options::skip_permission_denied)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    if (bytes.str().find(text) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

inline GHashTable* keyringAttributes(const std::string& service, const std::string& account) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
  g_hash_table_insert(table, g_strdup("account"), g_strdup(account.c_str()));
  return table;
}

// The items whose attributes hold the table's; the table is released.
inline int itemsMatching(GHashTable* table) {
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

// The items of an account.
inline int itemCount(const std::string& service, const std::string& account) {
  return itemsMatching(keyringAttributes(service, account));
}

// Every item of the service, whatever its account.
inline int serviceItemCount(const std::string& service) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("service"), g_strdup(service.c_str()));
  return itemsMatching(table);
}

// Another program's item under the app's schema, with bytes that need not be UTF-8.
inline void storeForeignBytes(const std::string& service, const std::string& account,
                              const std::string& bytes) {
  SecretSchema schema{};
  schema.name = "com.brevane.tessary.Secret";
  schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
  schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
  GHashTable* table = keyringAttributes(service, account);
  SecretValue* value =
      secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
  GError* error = nullptr;
  const gboolean stored = secret_service_store_sync(
      nullptr, &schema, table, SECRET_COLLECTION_DEFAULT, "foreign", value, nullptr, &error);
  secret_value_unref(value);
  g_hash_table_unref(table);
  ASSERT_TRUE(stored) << (error ? error->message : "");
}

}  // namespace TestSupport
