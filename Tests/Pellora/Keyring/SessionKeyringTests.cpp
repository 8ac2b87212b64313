// Run by keyring-session.sh: "Keyring" tests with a real gnome-keyring-daemon in a D-Bus session
// of their own, "NoKeyring" tests with no session bus to be reached. Both with a home of their
// own, which the tests search for tokens written in the clear.
#include <gtest/gtest.h>

#include "Pellora/KeychainSessionStore.h"
#include "Support/Keyring/KeyringItems.h"
#include "Support/LogCapture.h"

namespace Pellora {
namespace {

using TestSupport::filesHolding;

const std::string service(KeychainItem::service);

// Narrows the shared count to this service, so items that other programs keep in the same keyring
// do not count.
int itemCount(const std::string& account) { return TestSupport::itemCount(service, account); }

const Platform::Url server("https://127.0.0.1:54321/");
// The date has a fraction, so the round trip is tried with a value that is not a whole number.
const AuthSession ann{"access-7c1e", "refresh-9d2f", Platform::Date{820'000'000.5}, "u1",
                      "ann@example.org"};

TEST(Keyring, TwoSavesKeepOneItemForTheServer) {
  KeychainSessionStore store(server);
  EXPECT_EQ(store.item().account, "session@127.0.0.1:54321");
  AuthSession later = ann;
  later.accessToken = "access-second";
  store.save(ann);
  store.save(later);
  EXPECT_EQ(itemCount("session@127.0.0.1:54321"), 1);
  EXPECT_EQ(store.read(), later);
  // The account name includes the port, so the same host on port 54322 is another server and must
  // not be given this session.
  EXPECT_EQ(KeychainSessionStore(Platform::Url("https://127.0.0.1:54322/")).read(), std::nullopt);
  // Both saves carried this refresh token, as the two sessions differ only in their access token,
  // so one search covers both.
  EXPECT_TRUE(filesHolding("refresh-9d2f").empty());
}

TEST(Keyring, AMissingItemIsNoSessionAndNoLog) {
  // Made before the store, so that a record from any of the calls below would be caught.
  const TestSupport::LogCapture capture;
  KeychainSessionStore store(Platform::Url("https://never.example"));
  EXPECT_EQ(store.read(), std::nullopt);
  store.remove();
  EXPECT_TRUE(capture.records().empty());
}

TEST(Keyring, AnItemThatDoesNotDecodeIsNoSessionAndStaysUntilReplaced) {
  KeychainSessionStore store(Platform::Url("https://undecodable.example"));
  const std::string account = store.item().account;
  // Well-formed JSON with four of a session's five values: the mail address is left out, so
  // decoding fails although the keyring read succeeds.
  store.item().save(R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"userID":"u"})");
  EXPECT_EQ(store.read(), std::nullopt);
  // A read that cannot decode must leave the item where it is.
  EXPECT_EQ(itemCount(account), 1);
  store.save(ann);
  EXPECT_EQ(store.read(), ann);
  store.remove();
  EXPECT_EQ(itemCount(account), 0);
  EXPECT_EQ(store.read(), std::nullopt);
}

TEST(Keyring, AnUnreadableItemIsLoggedWithoutItsBytes) {
  const TestSupport::LogCapture capture;
  KeychainSessionStore store(Platform::Url("https://foreign.example"));
  // The bytes 0xFF and 0xFE never occur in UTF-8. The length 5 counts "tok" and those two.
  TestSupport::storeForeignBytes(service, store.item().account, std::string("tok\xff\xfe", 5));
  EXPECT_FALSE(store.item().read());
  EXPECT_EQ(store.read(), std::nullopt);
  const auto records = capture.records();
  // Stops the test here when nothing was logged, as records[0] would then be read past the end.
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].category, "account");
  EXPECT_EQ(records[0].level, Platform::LogLevel::error);
  EXPECT_TRUE(records[0].message.starts_with("Keyring read failed: status ")) << records[0].message;
  // "tok" is the readable part of the stored bytes, so finding it in a record would mean that the
  // secret leaked into the log.
  for (const auto& record : records) EXPECT_EQ(record.message.find("tok"), std::string::npos);
  store.save(ann);
  EXPECT_EQ(store.read(), ann);
}

TEST(NoKeyring, WithoutASecretServiceNothingIsKeptAnywhere) {
  const TestSupport::LogCapture capture;
  KeychainSessionStore store(server);
  store.save(ann);
  EXPECT_EQ(store.read(), std::nullopt);
  store.remove();
  EXPECT_TRUE(filesHolding("refresh-9d2f").empty());
  EXPECT_TRUE(filesHolding("access-7c1e").empty());
  const auto records = capture.records();
  // Three calls but two records: the save and the read each report their failure, in that order,
  // and the remove adds none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].message.starts_with("Keyring save failed: status 1"))
      << records[0].message;
  EXPECT_TRUE(records[1].message.starts_with("Keyring read failed: status 1"))
      << records[1].message;
}

}  // namespace
}  // namespace Pellora
