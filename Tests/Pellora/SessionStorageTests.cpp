/*
 * Checks the text forms in which account data leaves the program: a session's stored JSON, the
 * account name of its keychain item, and the log record of a failed account call. The tests share
 * nothing and compare whole strings, so a changed member order, separator or default port fails
 * them. The session is also read back, since what stored() writes has to be what fromStored()
 * accepts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Pellora/AccountLog.h"
#include "Pellora/AuthSession.h"
#include "Pellora/KeychainItem.h"
#include "Support/LogCapture.h"

namespace Pellora {
namespace {

TEST(AuthSession, KeepsItsFiveMembersInTheStoredForm) {
  const AuthSession session{"a", "r", Platform::Date{810'000'000.25}, "u", ""};
  const auto stored = session.stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(
      *stored,
      R"({"accessToken":"a","refreshToken":"r","expiresAt":810000000.25,"userID":"u","email":""})");
  EXPECT_EQ(AuthSession::fromStored(*stored), session);
  // A missing email makes the whole text unreadable, while the empty one above is an ordinary
  // value.
  EXPECT_FALSE(AuthSession::fromStored(
      R"({"accessToken":"a","refreshToken":"r","expiresAt":1,"userID":"u"})"));
  EXPECT_FALSE(AuthSession::fromStored(
      R"({"accessToken":"a","refreshToken":"r","expiresAt":"1","userID":"u","email":""})"));
  EXPECT_FALSE(AuthSession::fromStored("\xff\xfe"));
  // JSON has no number for infinity, so stored() gives nothing instead of a text that could not be
  // read back.
  EXPECT_FALSE(
      (AuthSession{"a", "r", Platform::Date{std::numeric_limits<double>::infinity()}, "u", ""}
           .stored()));
}

TEST(KeychainItem, TheSessionItemIsNamedAfterTheServersHostAndPort) {
  // A port in the address is kept, a path is dropped, and an address without a host becomes
  // unknown:443.
  const struct {
    std::string server;
    std::string account;
  } cases[] = {
      {"https://auth.example.org", "session@auth.example.org:443"},
      {"https://auth.example.org:8443/base/", "session@auth.example.org:8443"},
      {"http://127.0.0.1:5123", "session@127.0.0.1:5123"},
      {"http://[::1]:5123", "session@[::1]:5123"},
      {"file:///no/host", "session@unknown:443"},
      {"not an address", "session@unknown:443"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(KeychainItem::accountName("session", Platform::Url(each.server)), each.account);
  }
}

TEST(AccountLog, WritesNoneForWhatIsMissing) {
  const TestSupport::LogCapture capture;
  AccountLog::failure("auth/v1/token refresh", std::nullopt, std::nullopt);
  AccountLog::failure("rest/v1/rpc/list_my_churches", 401, "bad_jwt");
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].subsystem, "com.brevane.stream");
  EXPECT_EQ(records[0].category, "account");
  EXPECT_EQ(records[0].level, Platform::LogLevel::error);
  EXPECT_EQ(records[0].message, "auth/v1/token refresh failed: status none, code none");
  EXPECT_EQ(records[1].message, "rest/v1/rpc/list_my_churches failed: status 401, code bad_jwt");
}

}  // namespace
}  // namespace Pellora
