/*
 * Runs the account against a local web server that plays the sign-in and data service, and checks
 * what it sends, what it keeps in the session store and which problem it reports. Most tests save
 * a session with a chosen number of seconds left, set the server's answer for a path, call the
 * account and then compare the store and the request count. Time comes from a test clock that
 * moves only when a test moves it, so expiry is exact. Tests about concurrency hold the server's
 * answer behind a gate while callers on other threads pile up. Signals reach the fixture's
 * counters through a manual queue, so they count only once that queue has run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "HostedServices.h"
#include "Pellora/TermsModel.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Support/LogCapture.h"

namespace Pellora {
namespace {

using BrevaneWeb::Problem;
using Answer = TestSupport::LocalWebServer::Answer;
using Request = TestSupport::LocalWebServer::Request;

// The problem a failed result holds; an empty optional for a success or another failure.
template <class T>
std::optional<Problem> problemOf(const Account::Result<T>& result) {
  // A success holds no problem, so comparing it with an expected one fails the test instead of
  // reading an error that is not there.
  if (result) return std::nullopt;
  if (const auto* found = BrevaneWeb::problemIn(result.error())) return *found;
  return std::nullopt;
}

// The hosted services are a base and not a member, so the account already exists when the
// constructor body subscribes to it.
struct AccountTest : ::testing::Test, HostedServices {
  Platform::ManualMainQueue main;
  int rejections = 0;
  int signInNeeds = 0;

  AccountTest() {
    // Both signals are delivered on `main`, which runs nothing by itself: the counters stay at 0
    // until `signals` drains the queue.
    account->rejections().read(main, [this] { ++rejections; });
    account->signInNeeds().read(main, [this] { ++signInNeeds; });
  }

  // The cancellation is new and nobody else holds it, so this call can end only with the account's
  // own answer.
  Account::Result<std::string> token(bool force = false) {
    return account->accessToken(force, Platform::Cancellation());
  }

  // Waits until `count` callers wait for the refresh in flight.
  void waitForWaiters(std::size_t count) {
    // The limit turns a refresh that never gathers its waiters into a failed assertion instead of
    // a test that hangs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (account->refreshWaiters() < count && std::chrono::steady_clock::now() < limit) {
      std::this_thread::yield();
    }
    // The loop ends as soon as the count is reached or exceeded, so this also catches too many
    // waiters. Waiting for 1 while 2 still wait fails at once; it does not wait for the number to
    // fall.
    ASSERT_EQ(account->refreshWaiters(), count);
  }

  // The counter comes by reference because it is read after the queue has run; a copy would hold
  // the number from before the signals arrived.
  int signals(int& counter) {
    main.runUntilIdle();
    return counter;
  }
};

TEST_F(AccountTest, HandsOutTheTokenWhileMoreThanAMinuteIsLeft) {
  // With 61 seconds left the stored token is handed out and nothing is sent. One second later
  // exactly 60 are left, which is no longer more than a minute, so the same call refreshes.
  store->save(session("s0", 61));
  EXPECT_EQ(token(), "access-s0");
  EXPECT_EQ(requests(tokenPath), 0);
  server.answer(std::string(tokenPath), json(200, tokenAnswer("s1")));
  clock = clock + 1;  // 60 seconds left
  EXPECT_EQ(token(), "access-s1");
  ASSERT_EQ(requests(tokenPath), 1);
  // The count was asserted just before because indexing an empty list of requests would be
  // undefined.
  const Request sent = server.requests(std::string(tokenPath))[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.query,
            (std::vector<std::pair<std::string, std::string>>{{"grant_type", "refresh_token"}}));
  EXPECT_EQ(sent.header("apikey"), "pk_test_1");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  // The refresh token in the body stands for the session here; the old access token is not sent
  // along.
  EXPECT_EQ(sent.header("Authorization"), std::nullopt);
  EXPECT_EQ(sent.body, R"({"refresh_token":"refresh-s0"})");
  // The new expiry counts from the moved clock, and the whole renewed session is in the store by
  // the time the token is returned.
  EXPECT_EQ(store->read(),
            (AuthSession{"access-s1", "refresh-s1", now().advanced(3600), "u1", "u1@example.org"}));
  EXPECT_EQ(token(), "access-s1");
  // The new token has an hour left, so the unforced call before this one sends nothing. The forced
  // call does send, but gets the same answer, so only the request count of 2 tells them apart.
  EXPECT_EQ(token(true), "access-s1");
  EXPECT_EQ(requests(tokenPath), 2);
}

TEST_F(AccountTest, WithoutASessionNothingIsSent) {
  EXPECT_EQ(problemOf(token()), Problem::signedOut);
  EXPECT_EQ(problemOf(account->churches()), Problem::signedOut);
  EXPECT_EQ(problemOf(account->webAcceptance()), Problem::signedOut);
  // Signing out with no session is allowed and has nothing to tell the service.
  account->signOut();
  EXPECT_EQ(requests(tokenPath) + requests(churchesPath) + requests(logoutPath), 0);
}

TEST_F(AccountTest, ConcurrentRequestsShareOneRefresh) {
  store->save(session("s0", 30));
  // The gate keeps the refresh unanswered until the test has seen every caller waiting for it.
  // Without it, a quick answer could end the refresh before the later callers arrive.
  Gate gate;
  server.on(std::string(tokenPath), [&](const Request&) {
    gate.wait();
    return json(200, tokenAnswer("s1", 30));  // expiring again: a late caller would refresh
  });
  std::vector<std::future<Account::Result<std::string>>> waiting;
  for (int caller = 0; caller < 5; ++caller) {
    // The launch policy gives each caller its own thread. A deferred call would start only at
    // `get`, and the wait for five waiters would run out.
    waiting.push_back(std::async(std::launch::async, [this] { return token(); }));
  }
  waitForWaiters(5);
  // A forced refresh after a 401 joins the one in flight.
  waiting.push_back(std::async(std::launch::async, [this] { return token(true); }));
  waitForWaiters(6);
  gate.open();
  // All six callers, the forced one included, get the token of the single answer.
  for (auto& each : waiting) EXPECT_EQ(each.get(), "access-s1");
  EXPECT_EQ(requests(tokenPath), 1);
}

TEST_F(AccountTest, AWaiterThatGivesUpLeavesTheRefreshRunning) {
  store->save(session("s0", 30));
  Gate gate;
  server.on(std::string(tokenPath), [&](const Request&) {
    gate.wait();
    return json(200, tokenAnswer("s1"));
  });
  const Platform::Cancellation givingUp;
  auto impatient =
      std::async(std::launch::async, [&] { return account->accessToken(false, givingUp); });
  auto patient = std::async(std::launch::async, [this] { return token(); });
  // Both callers must be waiting before one is cancelled; otherwise the cancelled one might never
  // have joined the refresh.
  waitForWaiters(2);
  givingUp.cancel();
  // This returns while the gate is still closed, so the cancelled caller does not wait for the
  // server's answer.
  const auto cancelled = impatient.get();
  ASSERT_FALSE(cancelled);
  EXPECT_TRUE(BrevaneWeb::isCancellation(cancelled.error()));
  // The caller that stayed still counts as a waiter, and the refresh goes on for it.
  waitForWaiters(1);
  gate.open();
  EXPECT_EQ(patient.get(), "access-s1");
  EXPECT_EQ(store->read()->accessToken, "access-s1");
  EXPECT_EQ(requests(tokenPath), 1);
}

TEST_F(AccountTest, ASignOutDuringARefreshIsNotUndoneByItsAnswer) {
  store->save(session("s0", 30));
  Gate gate;
  server.on(std::string(tokenPath), [&](const Request&) {
    gate.wait();
    return json(200, tokenAnswer("s1"));
  });
  auto waiting = std::async(std::launch::async, [this] { return token(); });
  waitForWaiters(1);
  // The sign-out comes while the new session is on its way. It empties the store at once, without
  // waiting for the refresh.
  account->signOut();
  EXPECT_EQ(store->read(), std::nullopt);
  gate.open();
  // The answer that arrives late is a good one, yet the caller is told that nobody is signed in,
  // and the store stays empty.
  EXPECT_EQ(problemOf(waiting.get()), Problem::signedOut);
  EXPECT_EQ(store->read(), std::nullopt);
  EXPECT_EQ(account->current(), std::nullopt);
  ASSERT_EQ(requests(logoutPath), 1);
  const Request sent = server.requests(std::string(logoutPath))[0];
  // The logout carries the access token held before the sign-out, as the refreshed one never
  // became the session.
  EXPECT_EQ(sent.header("Authorization"), "Bearer access-s0");
  EXPECT_EQ(sent.header("apikey"), "pk_test_1");
  EXPECT_EQ(sent.query, (std::vector<std::pair<std::string, std::string>>{{"scope", "local"}}));
  // A sign-out the user asked for is not a rejection, so nothing is signalled.
  EXPECT_EQ(signals(rejections), 0);
}

TEST_F(AccountTest, ARefreshTokenUsedAlreadyGivesWayToTheStoredNewerSession) {
  // The seconds left on the stored session decide the path. With 600 its token is used as it is,
  // after one request; with 60 it needs a refresh of its own, which makes two. Only when that one
  // is refused too is the session rejected. The first case has no second answer, as no second
  // request may come.
  const struct {
    const char* what;
    double storedSeconds;
    std::optional<Answer> second;  // the answer to the stored session's own refresh
    std::optional<std::string> token;
    int requests;
    bool rejected;
  } cases[] = {
      {"the stored one is good for ten minutes", 600, std::nullopt, "access-newer", 1, false},
      {"the stored one expires within a minute", 60, json(200, tokenAnswer("renewed")),
       "access-renewed", 2, false},
      {"the stored one is refused too", 60, refusal(400, "refresh_token_already_used"),
       std::nullopt, 2, true},
  };
  for (const auto& each : cases) {
    // Each case needs services of its own, since a rejection and an emptied store would carry over
    // into the next.
    HostedServices services;
    services.store->save(services.session("s0", 30));
    // Reading the session here makes the account take up s0 before the store changes. Starting
    // from the newer session, the first case would send no request at all.
    ASSERT_TRUE(services.account->current());
    // Another run of the app has refreshed the session meanwhile.
    services.store->save(services.session("newer", each.storedSeconds));
    int answered = 0;
    services.server.on(std::string(tokenPath), [&](const Request&) {
      return ++answered == 1 ? refusal(400, "refresh_token_already_used") : *each.second;
    });
    const auto result = services.account->accessToken(false, Platform::Cancellation());
    if (each.token) {
      EXPECT_EQ(result, *each.token) << each.what;
    } else {
      EXPECT_EQ(problemOf(result), Problem::expired) << each.what;
    }
    EXPECT_EQ(services.requests(tokenPath), each.requests) << each.what;
    EXPECT_EQ(services.account->isRejected(), each.rejected) << each.what;
    // The store is emptied exactly when the session is rejected; otherwise the newer or renewed
    // session stays there.
    EXPECT_EQ(services.store->read().has_value(), !each.rejected) << each.what;
  }
}

TEST_F(AccountTest, ARefusalForGoodEndsTheSession) {
  for (const auto& [status, code] :
       {std::pair{400, "refresh_token_not_found"}, std::pair{403, "user_banned"},
        std::pair{404, "session_not_found"}}) {
    HostedServices services;
    Platform::ManualMainQueue signalled;
    int count = 0;
    // The fixture's counter listens to the fixture's own account, so this account needs a
    // subscription and a queue of its own.
    services.account->rejections().read(signalled, [&] { ++count; });
    services.store->save(services.session("s0", 30));
    ASSERT_TRUE(services.account->current());
    // A newer stored session does not save a session that has ended.
    if (status == 403) services.store->save(services.session("newer", 600));
    services.server.answer(std::string(tokenPath), refusal(status, code));
    EXPECT_EQ(problemOf(services.account->accessToken(false, {})), Problem::expired) << code;
    EXPECT_EQ(services.store->read(), std::nullopt) << code;
    EXPECT_TRUE(services.account->isRejected()) << code;
    EXPECT_EQ(services.account->current(), std::nullopt) << code;
    signalled.runUntilIdle();
    EXPECT_EQ(count, 1) << code;
    // One request shows that the newer session saved for the 403 case was not tried, unlike after
    // a refresh token used already.
    EXPECT_EQ(services.requests(tokenPath), 1) << code;
  }
}

TEST_F(AccountTest, OtherFailuresOfARefreshKeepTheSession) {
  // The status counts before the code: a 503 naming refresh_token_not_found is an outage, although
  // the same code with a 400 ends the session. A 401 reads as expired but still keeps the session.
  // An expires_in of 1e400 is too large for a double and -5 is negative, so both answers are
  // unreadable and store nothing.
  const struct {
    Answer answer;
    Problem problem;
  } cases[] = {
      {json(503, R"({"error_code":"refresh_token_not_found"})"), Problem::unavailable},
      {json(500, "<html>down</html>"), Problem::unavailable},
      {json(429, R"({"error_code":"over_request_rate_limit"})"), Problem::busy},
      {json(401, R"({"error_code":"bad_jwt"})"), Problem::expired},
      {json(200,
            R"({"access_token":"a","refresh_token":"r","expires_in":1e400,"user":{"id":"u"}})"),
       Problem::unreadable},
      {json(200, R"({"access_token":"a","refresh_token":"r","expires_in":-5,"user":{"id":"u"}})"),
       Problem::unreadable},
      {json(400, R"({"error_code":"validation_failed"})"),
       Problem(Problem::Kind::refused,
               "Brevane didn't accept this request from Tessary (error 400). Update Tessary, then "
               "try again.",
               "validation_failed")},
  };
  store->save(session("s0", 30));
  for (const auto& each : cases) {
    server.answer(std::string(tokenPath), each.answer);
    EXPECT_EQ(problemOf(token()), each.problem) << each.answer.body;
    // The clock stands still, so a session built anew has the same expiry and equals the stored
    // one only if nothing was changed.
    EXPECT_EQ(store->read(), session("s0", 30)) << each.answer.body;
    EXPECT_FALSE(account->isRejected());
  }
  // One request for each case: a failed refresh is not repeated within the same call.
  EXPECT_EQ(requests(tokenPath), static_cast<int>(std::size(cases)));
  // The failures leave nothing behind that blocks the next refresh.
  server.answer(std::string(tokenPath), json(200, tokenAnswer("s1")));
  EXPECT_EQ(token(), "access-s1");
  EXPECT_EQ(signals(rejections), 0);
}

TEST_F(AccountTest, WithoutAConnectionARefreshIsOffline) {
  store->save(session("s0", 30));
  PelloraConfig nowhere({{"QOV_SUPABASE_URL", "https://127.0.0.1:9"}}, {});
  // This second account shares the fixture's store, so its effect on the session can be read
  // there.
  Account unreachable(nowhere, store, std::make_shared<Platform::CurlHttpSession>());
  const TestSupport::LogCapture capture;
  EXPECT_EQ(problemOf(unreachable.accessToken(false, {})), Problem::offline);
  EXPECT_EQ(store->read(), session("s0", 30));
  unreachable.signOut();  // clears the session at once, whatever the service
  EXPECT_EQ(store->read(), std::nullopt);
  ASSERT_FALSE(capture.records().empty());
  // The refresh failed before the sign-out began, so its record comes first. No answer arrived,
  // hence no status.
  EXPECT_EQ(capture.records()[0].message,
            "auth/v1/token refresh failed: status none, code network");
}

TEST_F(AccountTest, ExchangesTheBrowsersCodeForASession) {
  // The handler refuses a request whose client header, content type or body differs, so a
  // successful sign-in also proves the form of the request.
  server.on(std::string(desktopTokenPath), [](const Request& request) {
    if (request.header("X-Qov-Client") != "tessary" ||
        request.header("Content-Type") != "application/json" ||
        request.body != R"({"code":"code-1","code_verifier":"verifier-1"})") {
      return json(400, R"({"error":"invalid_request"})");
    }
    return json(200, tokenAnswer("s1"));
  });
  ASSERT_TRUE(account->signIn("code-1", "verifier-1"));
  EXPECT_EQ(account->current()->accessToken, "access-s1");
  EXPECT_EQ(store->read()->refreshToken, "refresh-s1");
  EXPECT_FALSE(account->isRejected());
  // A refused code (400 or 403) gives this sentence, which asks for a new sign-in; other failures
  // keep their general problems.
  const Problem unfinished(Problem::Kind::retry,
                           "That sign-in didn't finish. Please sign in again.");
  const struct {
    Answer answer;
    Problem problem;
  } cases[] = {
      {json(400, R"({"error":"invalid_grant"})"), unfinished},
      {json(403, "{}"), unfinished},
      {json(429, "{}"), Problem::busy},
      {json(200, R"({"access_token":"a"})"), Problem::unreadable},
      {json(502, "bad gateway"), Problem::unavailable},
  };
  for (const auto& each : cases) {
    server.answer(std::string(desktopTokenPath), each.answer);
    EXPECT_EQ(problemOf(account->signIn("c", "v")), each.problem) << each.answer.status;
  }
  // Five failed sign-ins later the first session is still the current one.
  EXPECT_EQ(account->current()->accessToken, "access-s1");
}

TEST_F(AccountTest, ASignInOrARefreshTrickledPastItsDeadlineIsAnUnavailableService) {
  // It shares the store, certificates and clock of the fixture and differs in its deadline of one
  // second. The 40 pieces sent 200 milliseconds apart below take about 8 seconds.
  const auto hurried = std::make_shared<Account>(
      config, store, std::make_shared<Platform::CurlHttpSession>(certificates.authority()),
      [this] { return Platform::Date{clock.load()}; }, /*deadlineSeconds=*/1);
  // Never idle for the idle time-out, and seconds past the deadline.
  server.trickle(std::string(desktopTokenPath), 40, std::chrono::milliseconds(200));
  server.trickle(std::string(tokenPath), 40, std::chrono::milliseconds(200));
  EXPECT_EQ(problemOf(hurried->signIn("c", "v")), Problem::unavailable);
  // Ten seconds left force a refresh, so the call meets the slow token answer.
  store->save(session("s1", 10));
  EXPECT_EQ(problemOf(hurried->accessToken(false, Platform::Cancellation())), Problem::unavailable);
  EXPECT_EQ(hurried->current()->accessToken, "access-s1") << "the session is kept";
}

TEST_F(AccountTest, ListsTheActiveChurchesInTheServicesOrder) {
  store->save(session("s0", 600));
  server.answer(std::string(churchesPath),
                json(200, R"([{"status":"active","church_id":"c2","organization_name":"Hope"},
                             {"status":"left","church_id":"c9","organization_name":"Old"},
                             {"status":"active","church_id":"c1","organization_name":"  "}])"));
  const auto found = account->churches();
  ASSERT_TRUE(found);
  // The church that was left is dropped, c2 stays ahead of c1 as sent, and a name of spaces only
  // gives way to a general one.
  EXPECT_EQ(*found, (std::vector<Church>{{"c2", "Hope"}, {"c1", "Your church"}}));
  const Request sent = server.requests(std::string(churchesPath))[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "{}");
  EXPECT_EQ(sent.header("Authorization"), "Bearer access-s0");
  EXPECT_EQ(sent.header("apikey"), "pk_test_1");
  // An object where a list is expected is unreadable, not an empty list.
  server.answer(std::string(churchesPath), json(200, R"({"rows":[]})"));
  EXPECT_EQ(problemOf(account->churches()), Problem::unreadable);
  server.answer(std::string(churchesPath), json(401, R"({"code":"PGRST301"})"));
  EXPECT_EQ(problemOf(account->churches()), Problem::expired);
  EXPECT_EQ(store->read(), session("s0", 600));
  // A 401 from the data service neither starts a refresh nor touches the session; the caller only
  // gets the problem.
  EXPECT_EQ(requests(tokenPath), 0);
}

TEST_F(AccountTest, LooksUpTheNewestCurrentAcceptanceOnTheWeb) {
  store->save(session("s0", 600));
  server.answer(
      std::string(acceptancesPath),
      json(200, R"([{"terms_version":"January 5, 2027","accepted_at":"2027-01-05T10:00:00Z"},
                             {"terms_version":"May 1, 2026","privacy_version":"May 1, 2026","accepted_at":"2026-05-01T10:00:00Z"},
                             {"terms_version":"December 13, 2026","privacy_version":"December 20, 2026","accepted_at":"2026-12-21T08:00:00.5+01:00"},
                             {"terms_version":"December 13, 2026","privacy_version":"December 13, 2026","accepted_at":"2026-12-14T08:00:00Z"}])"));
  const auto found = account->webAcceptance();
  ASSERT_TRUE(found);
  ASSERT_TRUE(*found);
  // The first row lacks a privacy version and the second names older texts, so neither is taken.
  // Of the two left, the later one wins: 08:00:00.5 at +01:00 is 07:00:00 UTC, its half second not
  // counted.
  EXPECT_EQ(**found, (TermsAcceptance{"December 13, 2026", "December 20, 2026",
                                      Platform::Date::fromUnixSeconds(1'797'836'400),
                                      TermsAcceptance::Source::web}));
  const Request sent = server.requests(std::string(acceptancesPath))[0];
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.header("Authorization"), "Bearer access-s0");
  EXPECT_EQ(sent.header("apikey"), "pk_test_1");
  EXPECT_EQ(sent.query, (std::vector<std::pair<std::string, std::string>>{
                            {"order", "accepted_at.desc"},
                            {"owner_id", "eq.u1"},
                            {"select", "terms_version,privacy_version,accepted_at"}}));
  server.answer(std::string(acceptancesPath), json(200, "[]"));
  const auto none = account->webAcceptance();
  ASSERT_TRUE(none);
  // A success that holds nothing means no acceptance was found; a failed look-up, as with the 503
  // below, is an error instead.
  EXPECT_EQ(*none, std::nullopt);
  server.answer(std::string(acceptancesPath), json(503, ""));
  EXPECT_EQ(problemOf(account->webAcceptance()), Problem::unavailable);
}

TEST_F(AccountTest, TheAppsTermsModelAsksTheAccountAndKeepsTheStandardFile) {
  const char* before = std::getenv("XDG_DATA_HOME");
  // The value is copied because the pointer from `getenv` may no longer be valid once the variable
  // is set.
  const std::optional<std::string> kept =
      before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  store->save(session("s0", 600));
  server.answer(
      std::string(acceptancesPath),
      json(
          200,
          R"([{"terms_version":"December 13, 2026","privacy_version":"December 13, 2026","accepted_at":"2026-12-14T08:00:00Z"}])"));
  Platform::ManualMainQueue worker;
  TermsModel terms(main, worker, account);
  terms.check("u1");
  // The order matters: the worker asks the account first, then the main queue takes the result
  // into the state.
  worker.runUntilIdle();
  main.runUntilIdle();
  EXPECT_EQ(terms.state().get(), TermsModel::State::accepted);
  // A new store reads the file itself, which proves that the acceptance reached the disk under the
  // data folder.
  EXPECT_EQ(TermsStore{folder / "data/Tessary/terms.json"}.read("u1")->source,
            TermsAcceptance::Source::web);
  // The environment belongs to the whole process, so later tests would otherwise write into this
  // test's folder.
  if (kept) {
    ::setenv("XDG_DATA_HOME", kept->c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(AccountTest, SignalsEverySignInNeeded) {
  account->signInNeeded();
  account->signInNeeded();
  // Two needs give two signals; they are not merged while the queue waits.
  EXPECT_EQ(signals(signInNeeds), 2);
}

TEST_F(AccountTest, NoLogRecordHoldsATokenACodeOrAVerifier) {
  const TestSupport::LogCapture capture;
  // The token expires within a minute, so the calls below must refresh and meet the failures that
  // are logged.
  server.answer(std::string(desktopTokenPath), json(200, tokenAnswer("secret1", 30)));
  ASSERT_TRUE(account->signIn("code-secret", "verifier-secret"));
  server.answer(std::string(tokenPath), json(400, R"({"error_code":"validation_failed"})"));
  (void)token();
  server.answer(std::string(tokenPath), refusal(400, "refresh_token_not_found"));
  (void)token();
  server.answer(std::string(desktopTokenPath), json(400, R"({"error":"bad"})"));
  (void)account->signIn("code-secret", "verifier-secret");
  const auto records = capture.records();
  // Three failures must leave records; with none, the search below would pass without checking
  // anything.
  EXPECT_GE(records.size(), 3u);
  for (const auto& record : records) {
    for (const char* secret : {"secret1", "code-secret", "verifier-secret"}) {
      EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    }
  }
}

}  // namespace
}  // namespace Pellora
