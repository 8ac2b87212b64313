/*
 * Tests how a refused answer, given as a status and a body, becomes the problem shown to the user.
 * No server takes part: each row calls the mapping directly and compares the kind, the sentence
 * and the code together. A code the client knows decides first, then the status, with the server's
 * own message used for some statuses. A body that can't be read as an error object must still give
 * a usable problem.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BrevaneLibrary/LibraryAPI.h"

namespace {

using BrevaneLibrary::LibraryAPI;
using BrevaneLibrary::Problem;
using Kind = Problem::Kind;

// The members are inserted as raw JSON text without escaping, so callers pass them already quoted.
std::string errorBody(const std::string& members) { return "{\"error\":{" + members + "}}"; }

TEST(LibraryAPIProblem, MapsTheServersCodeFirstThenTheStatus) {
  const std::string upgrade =
      "Brevane didn't accept this request from Tessary. Update Tessary, then try again.";
  const std::string expired = "Your sign-in has expired. Sign in again.";
  struct Case {
    int status;
    std::string body;
    // Rows that leave out the third member expect a problem without a code.
    Problem problem;
  };
  // A 503 with the code "not_found" is a refusal, not a retry, because the code outranks the
  // status. Without a known code, 401 asks for a new sign-in, and 500 and 502 keep their own
  // sentence whatever message came. An unknown code is still passed on, as "upstream" is, and an
  // empty 500 gets "unavailable". For 404 and 429 the server's message is used if there is one. A
  // 404 with neither code nor message says the thing is no longer available, but with the unknown
  // code "gone" and no message it gets the general sentence with its number. An empty message
  // counts as none.
  const Case cases[] = {
      // Known codes give their own sentence whatever the status and the server's message.
      {400,
       errorBody(R"("code":"email_unconfirmed","message":"ignored")"),
       {Kind::refused, "Confirm your email first, using the message we sent you.",
        "email_unconfirmed"}},
      {403,
       errorBody(R"("code":"account_deletion_pending")"),
       {Kind::refused,
        "Your account is scheduled for deletion. Restore it on the web to keep using Brevane.",
        "account_deletion_pending"}},
      {409,
       errorBody(R"("code":"not_approved")"),
       {Kind::refused,
        "These slides aren't approved yet. Approve them in Quillory, then check again.",
        "not_approved"}},
      {409,
       errorBody(R"("code":"not_generated")"),
       {Kind::refused,
        "The lower thirds haven't been made yet. In Quillory, download Lower Thirds once, then "
        "check again.",
        "not_generated"}},
      {503,
       errorBody(R"("code":"not_found")"),
       {Kind::refused, "That's no longer available.", "not_found"}},
      {403,
       errorBody(R"("code":"forbidden")"),
       {Kind::refused, "Your account can't see this church's content.", "forbidden"}},
      {401, errorBody(R"("code":"unauthenticated")"), {Kind::signIn, expired, "unauthenticated"}},
      {400, errorBody(R"("code":"invalid_token")"), {Kind::signIn, expired, "invalid_token"}},
      {400, errorBody(R"("code":"invalid_request")"), {Kind::refused, upgrade, "invalid_request"}},
      {413,
       errorBody(R"("code":"payload_too_large")"),
       {Kind::refused, upgrade, "payload_too_large"}},
      {405,
       errorBody(R"("code":"method_not_allowed")"),
       {Kind::refused, upgrade, "method_not_allowed"}},
      {429,
       errorBody(R"("code":"rate_limited","message":"Slow down")"),
       {Kind::retry, "Too many requests at once. Wait a minute, then try again.", "rate_limited"}},
      // Codes match exactly, letter case included.
      {400,
       errorBody(R"("code":"NOT_FOUND","message":"Gone away")"),
       {Kind::refused, "Gone away", "NOT_FOUND"}},
      // Without a known code the status decides.
      {500,
       "",
       {Kind::retry, "Brevane is unavailable right now. Try again shortly.", "unavailable"}},
      {502,
       errorBody(R"("code":"upstream","message":"Bad gateway")"),
       {Kind::retry, "Brevane is unavailable right now. Try again shortly.", "upstream"}},
      {429, errorBody(R"("message":"Wait a bit")"), {Kind::retry, "Wait a bit"}},
      {429, "", {Kind::retry, "Too many requests at once. Wait a minute, then try again."}},
      {404, "", {Kind::refused, "That's no longer available."}},
      {404, errorBody(R"("code":"gone","message":"It went")"), {Kind::refused, "It went", "gone"}},
      {404,
       errorBody(R"("code":"gone")"),
       {Kind::refused, "Brevane couldn't do that (error 404). Try again, or update Tessary.",
        "gone"}},
      {401, errorBody(R"("code":"who","message":"ignored")"), {Kind::signIn, expired, "who"}},
      {418,
       errorBody(R"("message":"")"),
       {Kind::refused, "Brevane couldn't do that (error 418). Try again, or update Tessary."}},
      // Bodies of other shapes give neither code nor message.
      {418,
       "[1,2]",
       {Kind::refused, "Brevane couldn't do that (error 418). Try again, or update Tessary."}},
      {418,
       R"({"error":"not_found"})",
       {Kind::refused, "Brevane couldn't do that (error 418). Try again, or update Tessary."}},
      {418,
       errorBody(R"("code":7,"message":["x"])"),
       {Kind::refused, "Brevane couldn't do that (error 418). Try again, or update Tessary."}},
      {404, "<html>Not here</html>", {Kind::refused, "That's no longer available."}},
      {400,
       std::string(100'000, '[') + std::string(100'000, ']'),
       {Kind::refused, "Brevane couldn't do that (error 400). Try again, or update Tessary."}},
  };
  for (const Case& c : cases) {
    // One body is 200,000 brackets long, so the trace shows at most 60 characters of it; substr
    // also accepts the empty bodies.
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 60));
    EXPECT_EQ(LibraryAPI::problem(c.status, c.body), c.problem);
  }
}

}  // namespace
