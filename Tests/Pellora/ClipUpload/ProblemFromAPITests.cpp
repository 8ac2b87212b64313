/*
 * Runs Problem::fromAPI over one table of HTTP statuses and response bodies and compares the whole
 * Problem it returns: kind, sentence and code. The status is weighed first, so 401, 429 and the
 * 5xx rows get a fixed answer whatever the body says. For the other statuses the service's code
 * picks the kind and sentence. A body that can't be read as the expected JSON still yields a
 * Problem, built from the status alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "BrevaneWeb/Problem.h"

namespace BrevaneWeb {
namespace {

using Kind = Problem::Kind;

// The members go in as raw JSON, so callers must quote them themselves: passing "code":"slow_down"
// with its quotes gives {"error":{"code":"slow_down"}}.
std::string error(const std::string& members) { return R"({"error":{)" + members + "}}"; }

TEST(ProblemFromAPI, MapsStatusFirstThenTheServicesCodeAndAlwaysKeepsTheCode) {
  struct Case {
    int status;
    std::string body;
    Problem expected;
  };
  // The sentence carries the status, so this text fits only the 400 rows; the 403 row with the
  // unknown code "Forbidden" spells out its own.
  const std::string unknown = "Brevane couldn't do that (error 400). Try again, or update Tessary.";
  // Codes match by exact case. The service's message replaces the general sentence for "forbidden"
  // and "too_long", but not for "complete_failed" or "part_not_signable", which have fixed
  // sentences. A row with no third value expects no code: in the last one, the byte \xff is not
  // valid UTF-8 and spoils the whole body, so even its readable "forbidden" is lost.
  for (const Case& each : std::vector<Case>{
           {401,
            error(R"("code":"token_expired","message":"Go away")"),
            {Kind::signIn, "Your sign-in has expired. Sign in again.", "token_expired"}},
           {401, "", {Kind::signIn, "Your sign-in has expired. Sign in again."}},
           {503,
            error(R"("code":"forbidden","message":"Down for upkeep")"),
            {Kind::retry, Problem::unavailable.message, "forbidden"}},
           {500, "<html>", {Kind::retry, Problem::unavailable.message}},
           {429, error(R"("code":"slow_down")"), {Kind::retry, Problem::busy.message, "slow_down"}},
           {400, "", {Kind::retry, unknown}},
           {400, "not json", {Kind::retry, unknown}},
           {403,
            error(R"("code":"forbidden")"),
            {Kind::refused, "You can't upload sermons for this church.", "forbidden"}},
           {403,
            error(R"("code":"forbidden","message":"Ask the owner.")"),
            {Kind::refused, "Ask the owner.", "forbidden"}},
           {403,
            error(R"("code":"email_unconfirmed","message":"Confirm your e-mail.")"),
            {Kind::refused, "Confirm your e-mail.", "email_unconfirmed"}},
           {403,
            error(R"("code":"account_deletion_pending")"),
            {Kind::refused, "You can't upload sermons for this church.",
             "account_deletion_pending"}},
           {403,
            error(R"("code":"Forbidden")"),
            {Kind::retry, "Brevane couldn't do that (error 403). Try again, or update Tessary.",
             "Forbidden"}},
           {409,
            error(R"("code":"complete_failed","message":"Parts missing")"),
            {Kind::retry, "The upload couldn't be finished. Try again.", "complete_failed"}},
           {409,
            error(R"("code":"part_not_signable","message":"Session gone")"),
            {Kind::retry, "The upload couldn't carry on. Try again, or start the upload again.",
             "part_not_signable"}},
           {422,
            error(R"("code":"too_long","message":"The sermon is too long.")"),
            {Kind::retry, "The sermon is too long.", "too_long"}},
           {400, error(R"("code":7,"message":["x"])"), {Kind::retry, unknown}},
           {400, R"({"error":"forbidden"})", {Kind::retry, unknown}},
           {400, R"(["error"])", {Kind::retry, unknown}},
           {400, std::string(100'000, '[') + std::string(100'000, ']'), {Kind::retry, unknown}},
           {400,
            "{\"error\":{\"code\":\"forbidden\",\"message\":\"\xff\"}}",
            {Kind::retry, unknown}},
       }) {
    // The body is cut to 80 bytes because one row holds 200,000 brackets.
    EXPECT_EQ(Problem::fromAPI(each.status, each.body), each.expected)
        << each.status << " " << each.body.substr(0, 80);
  }
}

}  // namespace
}  // namespace BrevaneWeb
