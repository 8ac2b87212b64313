/*
 * Drives a SessionModel through sign-in, church choice, refresh, rejection and sign-out, against a
 * local server whose answers each test sets. Work waits on two hand-run queues, so a test can look
 * at the state between a call and its result, then let both run dry with settle. A sign-in starts
 * a pending browser visit, receives a callback carrying that visit's state, exchanges the code and
 * reads the church list. The tests compare three views of the outcome: the model's published
 * values, the identity file on disk and the order of the enter and leave hooks.
 */
#include <gtest/gtest.h>

#include "BrevaneLibrary/LibraryAPI.h"
#include "HostedServices.h"
#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Codec.h"

namespace Pellora {
namespace {

using BrevaneWeb::Problem;
using Request = TestSupport::LocalWebServer::Request;

// The session model on a manual main queue, with the account's calls on a manual worker queue,
// over a real account and the local web site and hosted service. The web site's code exchange
// gives the user named by the code: "code-ann" is "u1", "code-ben" is "u2".
struct SessionModelTest : ::testing::Test, HostedServices {
  // Nothing posted to either queue runs until a test asks for it, which is what makes the steps in
  // between visible.
  Platform::ManualMainQueue main;
  Platform::ManualMainQueue worker;
  // The first path is the store's own file; the second is the inherited one, used when the first
  // is missing. Both lie in the base's folder, which exists by now because bases are built before
  // members.
  IdentityStore identities{folder / "data/Tessary/identity.json",
                           folder / "data/Qov Vovividir/identity.json"};
  std::vector<std::string> hooks;
  std::unique_ptr<SessionModel> model;

  // The code in the request body decides the user, and a code that names neither is refused with a
  // 400, which is how a test gets a failed exchange.
  SessionModelTest() {
    server.on(std::string(desktopTokenPath), [](const Request& request) {
      if (request.body.find("code-ann") != std::string::npos) {
        return json(200, tokenAnswer("ann", 3600, "u1"));
      }
      if (request.body.find("code-ben") != std::string::npos) {
        return json(200, tokenAnswer("ben", 3600, "u2"));
      }
      return json(400, R"({"error":"invalid_grant"})");
    });
    listChurches(R"([{"status":"active","church_id":"c1","organization_name":"Grace"},
                     {"status":"active","church_id":"c2","organization_name":"Hope"}])");
  }

  void listChurches(const std::string& rows, int status = 200) {
    server.answer(std::string(churchesPath), json(status, rows));
  }

  // Builds a new model over the same account and files, as a restart would. Set up the identity
  // files before calling it, since the model reads them as it starts.
  void make() {
    model = std::make_unique<SessionModel>(
        main, worker, account, identities,
        [this](const Identity& identity) {
          // The hook comes before the file is written and before the identity is published.
          const auto saved = identities.read();
          // Each entry notes what was already done when the hook ran. The model can call the hook
          // from its constructor, before `model` has been assigned, hence the null check.
          hooks.push_back("enter " + identity.scope() + (saved == identity ? " (saved)" : "") +
                          (model && model->identity().get() == identity ? " (published)" : ""));
        },
        [this] { hooks.push_back("leave"); });
  }

  // A result from the worker queue is handed to the main queue and may start more worker work, so
  // one pass over each is not enough. Eight rounds cover the longest chain here, and the fixed
  // count keeps the loop itself from running without end.
  void settle() {
    for (int round = 0; round < 8; ++round) {
      worker.runUntilIdle();
      main.runUntilIdle();
    }
  }

  // Takes the state from the sign-in pending right now, so startBrowserSignIn must have been
  // called first. A callback built earlier goes stale once another sign-in starts.
  std::string callback(const std::string& code) const {
    return std::string(BrowserSignIn::redirect) + "?state=" + model->pending().get()->state +
           "&code=" + code;
  }

  // Signs in through the browser road, from the page to the exchange and the church list.
  bool signIn(const std::string& code) {
    // The result says whether the model took the callback, not whether the sign-in worked: a
    // refused code still returns true and leaves its failure in problem().
    model->startBrowserSignIn(false);
    const bool used = model->receive(callback(code));
    settle();
    return used;
  }

  // Decodes the store's own file directly, so an inherited identity does not count until it has
  // been saved there.
  std::optional<Identity> fileIdentity() const {
    const auto bytes = Platform::readWholeFile(identities.file);
    return bytes ? IdentityStore::decode(*bytes) : std::nullopt;
  }
};

const std::vector<Church> graceAndHope{{"c1", "Grace"}, {"c2", "Hope"}};

TEST_F(SessionModelTest, ANewUserSignsInWithTheFirstChurch) {
  make();
  const auto page = model->startBrowserSignIn(true);
  EXPECT_TRUE(page.absoluteString.starts_with(server.url("/web/connect/tessary?challenge=")));
  EXPECT_TRUE(page.absoluteString.ends_with("&start=signup"));
  EXPECT_TRUE(model->isWaitingForBrowser());
  ASSERT_TRUE(model->receive(callback("code-ann")));
  // Before the queues run, the model has already moved from waiting for the browser to signing in;
  // the two flags must not both be set.
  EXPECT_TRUE(model->isSigningIn().get());
  EXPECT_FALSE(model->isWaitingForBrowser());
  settle();
  const Identity ann{"u1", "u1@example.org", graceAndHope, "c1"};
  EXPECT_EQ(model->identity().get(), ann);
  EXPECT_EQ(fileIdentity(), ann);
  // The entry has neither "(saved)" nor "(published)", which proves that the hook ran before both.
  EXPECT_EQ(hooks, std::vector<std::string>{"enter u1/c1"});
  EXPECT_FALSE(model->isSigningIn().get());
  EXPECT_EQ(model->problem().get(), std::nullopt);
}

TEST_F(SessionModelTest, TakesOnlyCallbacksForItsPendingSignIn) {
  make();
  // Nothing is pending yet, so there is no state that this callback could match.
  EXPECT_FALSE(model->receive(std::string(BrowserSignIn::redirect) + "?state=s&code=c"));
  model->startBrowserSignIn(false);
  const std::string first = callback("code-ann");
  // The second start replaces the pending state, so the first callback no longer matches. Refusing
  // it must not end the wait, or a stray callback could cancel a real sign-in.
  model->startBrowserSignIn(false);
  EXPECT_FALSE(model->receive(first));
  EXPECT_FALSE(model->receive(std::string(BrowserSignIn::redirect) + "?state=wrong&code=code-ann"));
  EXPECT_TRUE(model->isWaitingForBrowser());
  model->cancelBrowserSignIn();
  EXPECT_FALSE(model->isWaitingForBrowser());
  ASSERT_TRUE(signIn("code-ann"));
  // Signed in with neither flag set: a callback is not for this model.
  model->startBrowserSignIn(false);
  EXPECT_FALSE(model->receive(callback("code-ann")));
  // After a notice that the user must sign in again it is.
  account->signInNeeded();
  main.runUntilIdle();
  EXPECT_TRUE(model->needsSignIn().get());
  EXPECT_TRUE(model->mustSignIn());
  EXPECT_TRUE(model->receive(callback("code-ann")));
  // One sign-in at a time: even a callback for a new pending sign-in waits its turn.
  model->startBrowserSignIn(false);
  EXPECT_FALSE(model->receive(callback("code-ann")));
  EXPECT_TRUE(model->isWaitingForBrowser());
  settle();
  EXPECT_FALSE(model->mustSignIn());
}

// The new list holds just c3, yet the chosen c2 stays. Signing in again updates the list but does
// not move the user to another church, whereas a start from the file falls back to the first
// listed one.
TEST_F(SessionModelTest, SigningInAgainKeepsTheUserAndTheChosenChurch) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  model->choose("c2");
  account->signInNeeded();
  main.runUntilIdle();
  listChurches(R"([{"status":"active","church_id":"c3","organization_name":"New"}])");
  ASSERT_TRUE(signIn("code-ann"));
  EXPECT_EQ(model->identity().get(), (Identity{"u1", "u1@example.org", {{"c3", "New"}}, "c2"}));
  EXPECT_FALSE(model->needsSignIn().get());
}

// The callback is taken and the exchange succeeds, but "code-ben" gives u2 while the model holds
// u1. The new session must be dropped, so the account ends with none, while u1 stays on screen and
// still needs a sign-in.
TEST_F(SessionModelTest, AnotherUserIsTurnedAwayAndSignedOut) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  account->signInNeeded();
  main.runUntilIdle();
  ASSERT_TRUE(signIn("code-ben"));
  EXPECT_EQ(
      model->problem().get(),
      Problem(Problem::Kind::refused,
              "That is a different account. Sign in with u1@example.org, or sign out first."));
  EXPECT_EQ(model->identity().get()->userID, "u1");
  EXPECT_TRUE(model->needsSignIn().get());
  EXPECT_EQ(account->current(), std::nullopt);
  EXPECT_FALSE(model->isSigningIn().get());
}

// One model runs through all the rows, so each failure must also leave it ready for the next
// attempt. No identity is ever entered, so the hooks stay empty.
TEST_F(SessionModelTest, FailedSignInsEndInAProblem) {
  const struct {
    const char* what;
    std::string code;
    std::string rows;
    Problem problem;
  } cases[] = {
      {"no church", "code-ann", "[]",
       Problem(Problem::Kind::refused,
               "This account has no church yet. Finish setting up at 127.0.0.1, then sign in "
               "again.")},
      {"a refused code", "code-nobody", "[]",
       Problem(Problem::Kind::retry, "That sign-in didn't finish. Please sign in again.")},
      {"an unreadable list", "code-ann", "{}", Problem::unreadable},
  };
  make();
  for (const auto& each : cases) {
    listChurches(each.rows);
    ASSERT_TRUE(signIn(each.code)) << each.what;
    EXPECT_EQ(model->problem().get(), each.problem) << each.what;
    EXPECT_EQ(model->identity().get(), std::nullopt) << each.what;
    EXPECT_FALSE(model->isSigningIn().get()) << each.what;
    EXPECT_FALSE(model->isWaitingForBrowser()) << each.what;
  }
  EXPECT_TRUE(hooks.empty());
}

// The started identity must also be in the file afterwards, so a correction or an inherited
// identity is written back. A chosen c9 missing from the list becomes c1, the first listed, but
// with an empty list there is nothing to pick and c9 stays.
TEST_F(SessionModelTest, StartsFromTheIdentityFile) {
  const struct {
    const char* what;
    std::optional<Identity> file;
    std::optional<Identity> inherited;
    std::optional<Identity> started;
  } cases[] = {
      {"none", std::nullopt, std::nullopt, std::nullopt},
      {"the chosen church is gone", Identity{"u1", "e", graceAndHope, "c9"}, std::nullopt,
       Identity{"u1", "e", graceAndHope, "c1"}},
      {"no church listed", Identity{"u1", "e", {}, "c9"}, std::nullopt,
       Identity{"u1", "e", {}, "c9"}},
      {"the file wins", Identity{"u1", "e", graceAndHope, "c2"},
       Identity{"u0", "e", graceAndHope, "c1"}, Identity{"u1", "e", graceAndHope, "c2"}},
      {"inherited", std::nullopt, Identity{"u0", "e", graceAndHope, "c1"},
       Identity{"u0", "e", graceAndHope, "c1"}},
  };
  for (const auto& each : cases) {
    // Clears both files, so a row cannot start from what the one before it left.
    std::filesystem::remove_all(folder / "data");
    if (each.file) identities.save(*each.file);
    // A store whose own file is the inherited path is the way to write there, since saving through
    // `identities` writes to its own file.
    if (each.inherited) IdentityStore{*identities.inherited, std::nullopt}.save(*each.inherited);
    hooks.clear();
    make();
    EXPECT_EQ(model->identity().get(), each.started) << each.what;
    EXPECT_EQ(fileIdentity(), each.started) << each.what;
    // A start with an identity enters once, and a start without one must not call the hook at all.
    EXPECT_EQ(hooks.size(), each.started ? 1u : 0u) << each.what;
  }
  // After a sign-out the inherited file is read again at the next start.
  model->signOut();
  settle();
  EXPECT_EQ(fileIdentity(), std::nullopt);
  make();
  EXPECT_EQ(model->identity().get()->userID, "u0");
}

TEST_F(SessionModelTest, ChoosesOnlyAListedChurch) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  hooks.clear();
  model->choose("c9");
  EXPECT_TRUE(hooks.empty());
  EXPECT_EQ(model->identity().get()->churchID, "c1");
  model->choose("c2");
  model->choose("c2");
  // Choosing c2 a second time still runs the hook. By then the same identity is on file and
  // published, which is why the second entry carries both marks; the unlisted c9 above had no
  // effect.
  EXPECT_EQ(hooks, (std::vector<std::string>{"enter u1/c2", "enter u1/c2 (saved) (published)"}));
  EXPECT_EQ(fileIdentity()->churchID, "c2");
}

// A failed request and an empty list both keep the churches already known, so a passing server
// fault cannot empty the list. The last row drops c2 from the list, and it still remains the
// chosen church.
TEST_F(SessionModelTest, ARefreshReplacesTheListOnly) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  model->choose("c2");
  const struct {
    int status;
    std::string rows;
    std::vector<Church> churches;
  } cases[] = {
      {503, "", graceAndHope},
      {200, "[]", graceAndHope},
      {200,
       R"([{"status":"active","church_id":"c1","organization_name":"Grace Church"}])",
       {{"c1", "Grace Church"}}},
  };
  for (const auto& each : cases) {
    listChurches(each.rows, each.status);
    model->refresh();
    settle();
    EXPECT_EQ(model->identity().get()->churches, each.churches) << each.rows;
    EXPECT_EQ(model->identity().get()->churchID, "c2");
    EXPECT_EQ(fileIdentity(), model->identity().get());
  }
}

// The whole road of a web request under the account: the library's GET, its 401s, and a
// session the hosted service refuses for good.
struct SignedInRequests : SessionModelTest {
  static constexpr std::string_view libraryPath = "/web/api/mobile/v1/library/tolvaras";
  // Shares the model's account, so a 401 met here reaches the model as a notice on the main queue.
  // The session trusts the test's own certificate authority, without which the local server's TLS
  // would be refused.
  BrevaneLibrary::LibraryAPI library{
      account, std::make_shared<Platform::CurlHttpSession>(certificates.authority())};

  BrevaneWeb::WebResult<std::string> getLibrary() {
    return library.get("tolvaras", {{"church_id", "c1"}}, {});
  }
};

// The first GET carries the token from the sign-in and gets a 401; one refresh yields access-fresh
// and the repeat succeeds. Once the server answers 401 to every token, the refresh count goes from
// 1 to 2 and no further, so a token the site will not take cannot cause a loop.
TEST_F(SignedInRequests, A401IsRefreshedOnceAndASecondOneAsksForASignIn) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  server.answer(std::string(tokenPath), json(200, tokenAnswer("fresh")));
  server.on(std::string(libraryPath), [](const Request& request) {
    return request.header("Authorization") == "Bearer access-fresh"
               ? json(200, R"({"version":"1"})")
               : json(401, R"({"error":{"code":"unauthenticated"}})");
  });
  EXPECT_EQ(getLibrary(), R"({"version":"1"})");
  EXPECT_EQ(requests(tokenPath), 1);
  server.answer(std::string(libraryPath), json(401, "{}"));
  const auto refused = getLibrary();
  ASSERT_FALSE(refused);
  ASSERT_TRUE(BrevaneWeb::problemIn(refused.error()));
  EXPECT_EQ(BrevaneWeb::problemIn(refused.error())->kind, Problem::Kind::signIn);
  EXPECT_EQ(requests(tokenPath), 2);
  main.runUntilIdle();
  EXPECT_TRUE(model->needsSignIn().get());
  EXPECT_TRUE(model->mustSignIn());
  // Needing a sign-in is not a rejection: the identity stays, and the same user can carry on after
  // signing in.
  EXPECT_FALSE(model->isRejected().get());
  ASSERT_TRUE(signIn("code-ann"));
  EXPECT_FALSE(model->mustSignIn());
  EXPECT_EQ(model->identity().get()->userID, "u1");
}

// Here the refresh itself is refused, so the session cannot be renewed. The identity file and the
// stored session go at once, but the interface is not left until finishRejection is called.
TEST_F(SignedInRequests, ARefusalForGoodSignsTheInterfaceOut) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  server.answer(std::string(libraryPath), json(401, "{}"));
  server.answer(std::string(tokenPath), refusal(400, "refresh_token_not_found"));
  const auto refused = getLibrary();
  ASSERT_FALSE(refused);
  EXPECT_EQ(*BrevaneWeb::problemIn(refused.error()), Problem::expired);
  settle();
  EXPECT_TRUE(model->isRejected().get());
  EXPECT_TRUE(model->needsSignIn().get());
  EXPECT_FALSE(std::filesystem::exists(identities.file));
  EXPECT_EQ(store->read(), std::nullopt);
  hooks.clear();
  model->finishRejection();
  EXPECT_EQ(hooks, std::vector<std::string>{"leave"});
  EXPECT_EQ(model->identity().get(), std::nullopt);
  EXPECT_FALSE(model->mustSignIn());
  EXPECT_EQ(model->problem().get(),
            Problem(Problem::Kind::signIn, "Your sign-in has ended. Sign in again."));
  // The rejection is already finished, so a repeated call must not run the leave hook again.
  model->finishRejection();
  EXPECT_EQ(hooks.size(), 1u);
}

// The hook, the identity and the file are dealt with inside signOut, before any queue runs. The
// account's part is checked after settle, because its calls go through the worker queue, and the
// server must see exactly one logout. The pending sign-in survives, so a browser page already open
// can still be used.
TEST_F(SessionModelTest, SigningOutForgetsEverythingButThePendingSignIn) {
  make();
  ASSERT_TRUE(signIn("code-ann"));
  model->startBrowserSignIn(false);
  hooks.clear();
  model->signOut();
  EXPECT_EQ(hooks, std::vector<std::string>{"leave"});
  EXPECT_EQ(model->identity().get(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(identities.file));
  EXPECT_TRUE(model->isWaitingForBrowser());
  settle();
  EXPECT_EQ(account->current(), std::nullopt);
  EXPECT_EQ(requests(logoutPath), 1);
}

}  // namespace
}  // namespace Pellora
