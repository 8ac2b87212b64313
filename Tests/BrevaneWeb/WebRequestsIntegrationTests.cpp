/*
 * Sends requests through WebRequests::send to a local web server and checks how tokens, refusals,
 * failures and cancellation turn into a result. Sender ties the parts together: a scripted account
 * gives the tokens, a recording session passes requests to a real one, and a counting mapping
 * turns refused answers into problems. Control goes from token to request to answer; a first 401
 * adds one forced token and one more request. Most tests then compare the counts kept by server,
 * account and mapping, which show the steps that were taken or skipped.
 */
#include "BrevaneWeb/WebRequests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Http/CurlHttpSession.h"
#include "Support/Web/LocalWebServer.h"
#include "Support/Web/ScriptedWebAccount.h"

namespace {

using BrevaneWeb::Problem;
using BrevaneWeb::WebResult;
using Platform::Cancellation;
using Platform::HttpRequest;
using Server = TestSupport::LocalWebServer;
using TestSupport::ScriptedWebAccount;

// Passes every request on to a real session and keeps what it was given.
class RecordingSession final : public Platform::HttpSession {
 public:
  Platform::HttpResult send(const HttpRequest& request, const Cancellation& cancellation) override {
    {
      // The lock covers the recording only and is released before the request goes out; held any
      // longer, it would make sent() and other senders wait for a slow answer.
      std::lock_guard<std::mutex> hold(mutex_);
      sent_.push_back(request);
    }
    return session_.send(request, cancellation);
  }
  // Hands out a copy made under the lock, so the caller can read it while further requests are
  // recorded.
  std::vector<HttpRequest> sent() {
    std::lock_guard<std::mutex> hold(mutex_);
    return sent_;
  }

 private:
  Platform::CurlHttpSession session_;
  std::mutex mutex_;
  std::vector<HttpRequest> sent_;
};

// Maps every refused answer to a problem naming its status and body, and counts its calls.
struct CountingMapping {
  int calls = 0;
  std::optional<int> status;
  std::string body;
  // A test sets this to signIn to see whether the account is told that a new sign-in is needed.
  Problem::Kind kind = Problem::Kind::refused;

  // The returned function keeps a pointer to this object, which therefore has to stay in place as
  // long as the function may be called. A 404 comes out as a refused problem with the message
  // "refused 404" and the code "mapped".
  BrevaneWeb::WebRequests::ProblemMapping function() {
    return [this](int answered, std::string_view answeredBody) {
      ++calls;
      status = answered;
      // Copied, because the view is only promised to the mapping for the length of the call, while
      // the test reads the body later.
      body = std::string(answeredBody);
      return Problem(kind, "refused " + std::to_string(answered), "mapped");
    };
  }
};

// The server comes before the account because the account's initializer asks it for its address.
struct Sender {
  Server server;
  ScriptedWebAccount account{server.url("")};
  RecordingSession session;
  CountingMapping mapping;

  // Each call makes a new mapping function over the same counters, so calls add up over all the
  // sends of one Sender.
  WebResult<std::string> send(const std::string& path,
                              const Cancellation& cancellation = Cancellation()) {
    HttpRequest request;
    request.url = server.url(path);
    return BrevaneWeb::WebRequests::send(request, account, session, mapping.function(),
                                         cancellation);
  }
};

Server::Answer reply(int status, std::string body) {
  return {status, std::move(body), "text/plain", {}};
}

// Null stands for a success and also for a cancellation, which holds no problem. Callers therefore
// assert that it isn't null before they read through it.
const Problem* problemOf(const WebResult<std::string>& result) {
  return result ? nullptr : BrevaneWeb::problemIn(result.error());
}

TEST(WebRequests, GivesTheBodyOfEverySuccessWithoutMappingIt) {
  Sender sender;
  sender.server.answer("/empty", reply(204, ""));
  sender.server.answer("/made", {201, "{\"id\":1}", "application/json", {}});

  // A 204 without a body is still a success and gives an empty string, not an error.
  EXPECT_EQ(sender.send("/empty"), std::string());
  EXPECT_EQ(sender.send("/made"), std::string("{\"id\":1}"));
  EXPECT_EQ(sender.mapping.calls, 0);
  EXPECT_EQ(sender.account.forcedTokenCalls(), 0);
  // An account without a script hands out "token", the value other tests here count on too.
  EXPECT_EQ(sender.server.requests("/made")[0].header("Authorization"), "Bearer token");
}

TEST(WebRequests, AFirst401ForcesOneFreshTokenAndSendsAgain) {
  Sender sender;
  // The first argument says which request for a token gets the answer: false for the ordinary one,
  // true for the forced one after a 401.
  sender.account.script(false, std::string("old"));
  sender.account.script(true, std::string("new"));
  // The answer depends on the token, so "fresh" can only come back if the second request really
  // carried the new one.
  sender.server.on("/listing", [](const Server::Request& request) {
    if (request.header("Authorization") == "Bearer new") return reply(200, "fresh");
    return reply(401, "{\"error\":{\"code\":\"invalid_token\"}}");
  });

  EXPECT_EQ(sender.send("/listing"), std::string("fresh"));
  const auto seen = sender.server.requests("/listing");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer old");
  EXPECT_EQ(seen[1].header("Authorization"), "Bearer new");
  EXPECT_EQ(sender.account.forcedTokenCalls(), 1);
  // The first 401 is used up by the retry and never reaches the mapping.
  EXPECT_EQ(sender.mapping.calls, 0);
  EXPECT_EQ(sender.account.signInNeededCalls(), 0);
}

TEST(WebRequests, ASecond401IsMappedWithItsOwnBodyAndNeverSentAThirdTime) {
  Sender sender;
  // Numbering the answers shows which body was mapped: "answer 2" proves it was that of the last
  // request, not the one that set off the retry.
  int answers = 0;
  sender.server.on("/listing", [&answers](const Server::Request&) {
    return reply(401, "answer " + std::to_string(++answers));
  });
  sender.mapping.kind = Problem::Kind::signIn;

  const auto result = sender.send("/listing");
  ASSERT_NE(problemOf(result), nullptr);
  EXPECT_EQ(*problemOf(result), Problem(Problem::Kind::signIn, "refused 401", "mapped"));
  EXPECT_EQ(sender.mapping.calls, 1);
  EXPECT_EQ(sender.mapping.status, 401);
  EXPECT_EQ(sender.mapping.body, "answer 2");
  EXPECT_EQ(sender.server.requestCount("/listing"), 2);
  EXPECT_EQ(sender.account.forcedTokenCalls(), 1);
  // The mapped problem asks for a new sign-in, so the account hears of it.
  EXPECT_EQ(sender.account.signInNeededCalls(), 1);
}

TEST(WebRequests, OtherRefusalsAreMappedAtOnceWithoutAFreshToken) {
  for (const int status : {403, 404, 429, 500, 503}) {
    SCOPED_TRACE(status);
    // A new Sender for each status starts all the counters at zero.
    Sender sender;
    sender.server.answer("/x", reply(status, "body " + std::to_string(status)));

    const auto result = sender.send("/x");
    ASSERT_NE(problemOf(result), nullptr);
    EXPECT_EQ(problemOf(result)->message, "refused " + std::to_string(status));
    EXPECT_EQ(sender.mapping.status, status);
    EXPECT_EQ(sender.mapping.body, "body " + std::to_string(status));
    EXPECT_EQ(sender.server.requestCount("/x"), 1);
    // A fresh token is forced for a 401 alone; a 403 or 500 wouldn't be cured by one, so a single
    // request is all the server sees.
    EXPECT_EQ(sender.account.forcedTokenCalls(), 0);
    EXPECT_EQ(sender.account.signInNeededCalls(), 0);
  }
}

TEST(WebRequests, FailuresOfTheAccountEndTheCallAsTheyCome) {
  struct Case {
    const char* name;
    bool force;  // whether the failure comes with the forced token after a 401
    Problem failure;
    // One for the problems of kind signIn, signedOut and expired, and none for offline, which a
    // new sign-in wouldn't help.
    int signInNeeded;
    // None when the ordinary token fails, as nothing is sent without one; one when the forced
    // token fails, since the request that met the 401 had already gone out.
    int requests;
  };
  const Case cases[] = {
      {"signed out", false, Problem::signedOut, 1, 0},
      {"no connection for the refresh", false, Problem::offline, 0, 0},
      {"refresh refused", true, Problem::expired, 1, 1},
      {"forced refresh without a connection", true, Problem::offline, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sender sender;
    // Reached only by the cases with a forced token. In "refresh refused" the 401 leads to the
    // forced token, and its failure, expired, becomes the result in place of a mapped 401.
    sender.server.answer("/x", reply(401, ""));
    sender.account.script(c.force, BrevaneWeb::failedWith(c.failure));

    const auto result = sender.send("/x");
    ASSERT_NE(problemOf(result), nullptr);
    EXPECT_EQ(*problemOf(result), c.failure);
    EXPECT_EQ(sender.account.signInNeededCalls(), c.signInNeeded);
    EXPECT_EQ(sender.server.requestCount("/x"), c.requests);
    EXPECT_EQ(sender.mapping.calls, 0);
  }
}

TEST(WebRequests, NoAnswerIsOfflineAndAnAnswerTooLargeToReadIsUnreadable) {
  Sender sender;
  // The body never ends, so reading has to stop at the size limit. The server did answer, which is
  // why this isn't offline.
  sender.server.endless("/endless");
  const auto endless = sender.send("/endless");
  ASSERT_NE(problemOf(endless), nullptr);
  EXPECT_EQ(*problemOf(endless), Problem::unreadable);

  ScriptedWebAccount account("http://127.0.0.1:1");
  HttpRequest request;
  // The connection itself fails here, so no status exists that could be mapped.
  request.url = "http://127.0.0.1:1/nothing-listens-here";
  const auto unreached = BrevaneWeb::WebRequests::send(request, account, sender.session,
                                                       sender.mapping.function(), Cancellation());
  ASSERT_NE(problemOf(unreached), nullptr);
  EXPECT_EQ(*problemOf(unreached), Problem::offline);
  EXPECT_EQ(sender.mapping.calls, 0);
  EXPECT_EQ(account.signInNeededCalls(), 0);
}

TEST(WebRequests, AnAnswerThatNeverComesWithinTheTimeOutIsOffline) {
  Sender sender;
  sender.server.hold("/silent");
  HttpRequest request;
  request.url = sender.server.url("/silent");
  // One second keeps the test short; the server holds the request without answering.
  request.timeoutSeconds = 1;
  const auto result = BrevaneWeb::WebRequests::send(request, sender.account, sender.session,
                                                    sender.mapping.function(), Cancellation());
  ASSERT_NE(problemOf(result), nullptr);
  EXPECT_EQ(*problemOf(result), Problem::offline);
  EXPECT_EQ(sender.mapping.calls, 0);
}

TEST(WebRequests, AnAnswerThatTricklesPastItsDeadlineIsAnUnavailableService) {
  Sender sender;
  // A thousand steps of 200 ms would last 200 seconds. Something keeps arriving all the while, so
  // it's the deadline on the whole exchange that ends it after one second. The service was
  // reached, hence unavailable and not offline.
  sender.server.trickle("/listing", 1000, std::chrono::milliseconds(200));
  HttpRequest request;
  request.url = sender.server.url("/listing");
  request.deadlineSeconds = 1;
  const auto result = BrevaneWeb::WebRequests::send(request, sender.account, sender.session,
                                                    sender.mapping.function(), Cancellation());
  ASSERT_NE(problemOf(result), nullptr);
  EXPECT_EQ(*problemOf(result), Problem::unavailable);
  EXPECT_EQ(sender.mapping.calls, 0);
  EXPECT_EQ(sender.account.signInNeededCalls(), 0);
}

TEST(WebRequests, CancellingARequestInFlightIsACancellationNotOffline) {
  Sender sender;
  sender.server.hold("/held");
  Cancellation cancellation;
  // The send blocks until it's cancelled, so it runs on a thread of its own.
  auto result = std::async(std::launch::async, [&] { return sender.send("/held", cancellation); });
  // Cancelling before the request has arrived would test a call that never got under way.
  ASSERT_TRUE(sender.server.waitForRequests("/held", 1));
  cancellation.cancel();

  const auto ended = result.get();
  ASSERT_FALSE(ended);
  EXPECT_TRUE(BrevaneWeb::isCancellation(ended.error()));
  EXPECT_EQ(sender.mapping.calls, 0);
  EXPECT_EQ(sender.account.signInNeededCalls(), 0);
}

TEST(WebRequests, TheCallersRequestArrivesUnchangedButForItsAuthorization) {
  Sender sender;
  sender.server.answer("/post", reply(200, "ok"));
  HttpRequest request;
  request.url = sender.server.url("/post");
  request.method = "POST";
  // The caller brings an authorization header of its own, in lower case. Its value must be
  // replaced where it stands, not joined by a second header.
  request.headers = {{"Content-Type", "application/json"},
                     {"authorization", "Basic c2VjcmV0"},
                     {"X-Qov-Client", "tessary"}};
  request.body = "{\"church_id\":\"c1\"}";
  request.timeoutSeconds = 7;
  request.maximumBodyBytes = 1000;

  ASSERT_EQ(BrevaneWeb::WebRequests::send(request, sender.account, sender.session,
                                          sender.mapping.function(), Cancellation()),
            std::string("ok"));
  const auto given = sender.session.sent();
  ASSERT_EQ(given.size(), 1u);
  // Starting from a copy, the method, body, time-out and size limit are all expected just as the
  // caller gave them.
  HttpRequest expected = request;
  // Header names keep the caller's spelling; only the value is replaced.
  expected.headers = {{"Content-Type", "application/json"},
                      {"authorization", "Bearer token"},
                      {"X-Qov-Client", "tessary"}};
  EXPECT_EQ(given[0], expected);

  const auto seen = sender.server.requests("/post");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, request.body);
  // The header went out in lower case, so the server's lookup doesn't depend on the case of the
  // name.
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer token");
  EXPECT_EQ(seen[0].header("X-Qov-Client"), "tessary");
}

}  // namespace
