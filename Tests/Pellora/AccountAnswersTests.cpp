/*
 * Checks the readers that turn an account server's answers into sessions, error codes, refusals,
 * churches, time stamps and terms acceptances. Each takes a body, or a row already parsed from
 * one, and gives an empty result when the input does not have the expected form. Rows come from an
 * array answer and are then read one by one as a church or an acceptance. The tests fix which
 * fields are required, which have a fallback and which are ignored.
 */
#include "Pellora/AccountAnswers.h"

#include <gtest/gtest.h>

namespace Pellora {
namespace {

using StreamBase::Json;

// A fixed time passed to the parser, so expiry times can be compared exactly.
const Platform::Date now{800'000'000};

TEST(AccountAnswers, ParsesATokenAnswerIntoASession) {
  const auto session = AccountAnswers::parse(
      R"({"access_token":"a1","refresh_token":"r1","expires_in":3600,"token_type":"bearer",
          "user":{"id":"u1","email":"ann@example.org","role":"x"}})",
      now);
  ASSERT_TRUE(session);
  // The answer gives a lifetime in seconds, while the session keeps a moment: now plus 3600.
  // Fields the session has no place for, such as the token type and the role, do no harm.
  EXPECT_EQ(*session, (AuthSession{"a1", "r1", now.advanced(3600), "u1", "ann@example.org"}));
  const auto withoutEmail = AccountAnswers::parse(
      R"({"access_token":"a","refresh_token":"r","expires_in":0.5,"user":{"id":"u"}})", now);
  ASSERT_TRUE(withoutEmail);
  // A missing email is allowed and becomes empty text. An email of the wrong type is not: the test
  // below refuses a body whose email is 3.
  EXPECT_EQ(withoutEmail->email, "");
  EXPECT_EQ(withoutEmail->expiresAt, now.advanced(0.5));
}

TEST(AccountAnswers, AnythingElseIsNoTokenAnswer) {
  const std::string user = R"("user":{"id":"u"})";
  const std::string tokens = R"("access_token":"a","refresh_token":"r",)";
  // Each of the object bodies spoils one thing in an otherwise good answer, so a failure points at
  // a single check. The lifetime must be a finite number that is not negative: the text "3600",
  // 1e400, which is beyond a double, and -5 are all refused.
  for (const std::string& body : std::vector<std::string>{
           "{" + tokens + R"("expires_in":"3600",)" + user + "}",
           "{" + tokens + R"("expires_in":1e400,)" + user + "}",
           "{" + tokens + R"("expires_in":-5,)" + user + "}",
           "{" + tokens + user + "}",
           "{" + tokens + R"("expires_in":60})",
           "{" + tokens + R"("expires_in":60,"user":{"email":"e"}})",
           "{" + tokens + R"("expires_in":60,"user":{"id":7}})",
           "{" + tokens + R"("expires_in":60,"user":{"id":"u","email":3}})",
           "{" + tokens + R"("expires_in":60,"user":"u"})",
           R"({"refresh_token":"r","expires_in":60,)" + user + "}",
           R"({"access_token":null,"refresh_token":"r","expires_in":60,)" + user + "}",
           "[]",
           "not json",
           "",
       }) {
    EXPECT_FALSE(AccountAnswers::parse(body, now)) << body;
  }
}

TEST(AccountAnswers, TheErrorCodeIsTheFirstTextOfThree) {
  // The order is error_code, then error, then code, wherever they stand in the body. A value that
  // is not text is passed over, so an error object gives way to a text code, and a numeric
  // error_code with nothing else to use gives no code.
  const struct {
    std::string body;
    std::optional<std::string> code;
  } cases[] = {
      {R"({"error":"invalid_grant","error_code":"refresh_token_not_found"})",
       "refresh_token_not_found"},
      {R"({"error":{"message":"no"},"code":"not_found"})", "not_found"},
      {R"({"error":"invalid_request","code":"x"})", "invalid_request"},
      {R"({"error_code":5,"msg":"x"})", std::nullopt},
      {R"(["error_code","x"])", std::nullopt},
      {"<html>Bad gateway</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& each : cases) EXPECT_EQ(AccountAnswers::errorCode(each.body), each.code);
}

TEST(AccountAnswers, RecognisesARefusalForGood) {
  using Refusal = AccountAnswers::Refusal;
  // Status and code must both fit. A known code under 500 or 429 gives no refusal, since those
  // statuses speak of a passing trouble, and an unknown code under 400 gives none either. Codes
  // are compared with their case. The two kinds keep a refused token apart from a session or user
  // that is gone.
  const struct {
    int status;
    std::string code;
    std::optional<Refusal> refusal;
  } cases[] = {
      {400, "refresh_token_already_used", Refusal::tokenRefused},
      {400, "refresh_token_not_found", Refusal::tokenRefused},
      {401, "invalid_grant", Refusal::tokenRefused},
      {403, "user_banned", Refusal::sessionEnded},
      {404, "user_not_found", Refusal::sessionEnded},
      {400, "session_expired", Refusal::sessionEnded},
      {500, "refresh_token_not_found", std::nullopt},
      {429, "user_banned", std::nullopt},
      {400, "Refresh_Token_Not_Found", std::nullopt},
      {400, "validation_failed", std::nullopt},
  };
  for (const auto& each : cases) {
    // The code is spliced into the JSON as it stands, so a new row must not use quotes or
    // backslashes in it.
    EXPECT_EQ(AccountAnswers::refusal(each.status, R"({"error_code":")" + each.code + R"("})"),
              each.refusal)
        << each.status << " " << each.code;
  }
  EXPECT_EQ(AccountAnswers::refusal(400, "{}"), std::nullopt);
  EXPECT_EQ(AccountAnswers::refusal(400, "not json"), std::nullopt);
}

TEST(AccountAnswers, RowsAreAnArrayOfObjects) {
  EXPECT_EQ(AccountAnswers::rows(R"([{"a":1},{}])"),
            (std::vector<Json>{Json{{"a", 1}}, Json::object()}));
  // An empty array is a valid answer with no rows, which callers can tell apart from the empty
  // optional that a malformed body gives.
  EXPECT_EQ(AccountAnswers::rows("[]"), std::vector<Json>{});
  // One element that is not an object spoils the whole array; the good row before it is not kept.
  for (const std::string body : {R"([{"a":1},2])", R"({"a":1})", "null", "[", ""}) {
    EXPECT_EQ(AccountAnswers::rows(body), std::nullopt) << body;
  }
}

TEST(AccountAnswers, KeepsActiveChurchRowsOnly) {
  // A row needs the exact status "active" and a text church_id, or it gives no church. The name is
  // only for show, so a missing, blank or non-text one falls back to "Your church". Trimming takes
  // spaces and tabs but leaves line breaks: " \tGrace Church\t " loses its edges and "\nNew\n"
  // stays whole.
  const struct {
    Json row;
    std::optional<Church> church;
  } cases[] = {
      {{{"status", "active"}, {"church_id", "c1"}, {"organization_name", " \tGrace Church\t "}},
       Church{"c1", "Grace Church"}},
      {{{"status", "active"}, {"church_id", "c2"}, {"organization_name", " \t "}},
       Church{"c2", "Your church"}},
      {{{"status", "active"}, {"church_id", "c3"}}, Church{"c3", "Your church"}},
      {{{"status", "active"}, {"church_id", "c4"}, {"organization_name", 9}},
       Church{"c4", "Your church"}},
      {{{"status", "active"}, {"church_id", "c5"}, {"organization_name", "\nNew\n"}},
       Church{"c5", "\nNew\n"}},
      {{{"status", "invited"}, {"church_id", "c6"}}, std::nullopt},
      {{{"status", "Active"}, {"church_id", "c7"}}, std::nullopt},
      {{{"church_id", "c8"}}, std::nullopt},
      {{{"status", "active"}, {"church_id", 9}}, std::nullopt},
      {{{"status", "active"}}, std::nullopt},
      {Json::array({"status", "active"}), std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(AccountAnswers::church(each.row), each.church) << each.row.dump();
  }
}

TEST(AccountAnswers, ReadsTheDatabasesTimeStamps) {
  const Platform::Date morning = Platform::Date::fromUnixSeconds(1'797'206'400);  // 2026-12-14
  // The offset is taken off to reach UTC: 08:00 at +01:00 is 07:00, and 08:00 at -02:30 is 10:30.
  // Fractions of a second are dropped, so .123456 leaves no trace. A missing offset, a blank in
  // place of the T, February 30 and hour 24 are refused, not guessed at or rolled over into the
  // next day.
  const struct {
    std::string text;
    std::optional<Platform::Date> date;
  } cases[] = {
      {"2026-12-14T08:00:00+00:00", morning.advanced(8 * 3600)},
      {"2026-12-14T08:00:00Z", morning.advanced(8 * 3600)},
      {"2026-12-14T08:00:00.123456+01:00", morning.advanced(7 * 3600)},
      {"2026-12-14T08:00:00.5-02:30", morning.advanced(10.5 * 3600)},
      {"2026-12-14 08:00:00+00:00", std::nullopt},
      {"2026-12-14T08:00:00", std::nullopt},
      {"2026-02-30T08:00:00Z", std::nullopt},
      {"2026-12-14T24:00:00Z", std::nullopt},
      {"2026-12-14", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& each : cases)
    EXPECT_EQ(AccountAnswers::timestamp(each.text), each.date) << each.text;
}

TEST(AccountAnswers, AnAcceptanceRowNeedsThreeTextsAndATime) {
  const auto row = AccountAnswers::acceptance({{"terms_version", "December 13, 2026"},
                                               {"privacy_version", "December 13, 2026"},
                                               {"accepted_at", "2026-12-14T08:00:00.25Z"}});
  ASSERT_TRUE(row);
  // The row names no source; the reader fills in web by itself.
  EXPECT_EQ(row->source, TermsAcceptance::Source::web);
  // Midnight plus eight hours, without the quarter second in the text, as the time stamp reader
  // drops fractions.
  EXPECT_EQ(row->acceptedAt, Platform::Date::fromUnixSeconds(1'797'206'400 + 8 * 3600));
  // A row without the privacy version is refused whole, and so is the next one, whose time cannot
  // be read. No acceptance is made up from the parts that remain.
  EXPECT_FALSE(AccountAnswers::acceptance(
      {{"terms_version", "December 13, 2026"}, {"accepted_at", "2026-12-14T08:00:00Z"}}));
  EXPECT_FALSE(AccountAnswers::acceptance({{"terms_version", "December 13, 2026"},
                                           {"privacy_version", "December 13, 2026"},
                                           {"accepted_at", "yesterday"}}));
}

}  // namespace
}  // namespace Pellora
