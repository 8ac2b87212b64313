/*
 * Checks that AppObjects makes its objects on first use, after the ones they depend on and once
 * each, by comparing the names listed by made() with the accessors called. The tests get a fresh
 * AppObjects from the fixture's make(), whose store factory also notes the server address it was
 * called with. Identity files live in a temporary folder that belongs to the fixture, so no saved
 * state passes from one test to the next.
 */
#include "QovVovividir/Account/AppObjects.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Pellora/MemorySessionStore.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::AppObjects;
using Made = std::vector<std::string_view>;

struct AppObjectsTest : ::testing::Test {
  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue main;
  std::vector<std::string> storesMadeFor;

  // The store factory captures the fixture, so the returned object must not outlive it. The tests
  // hold it in a local variable, which goes first.
  std::unique_ptr<AppObjects> make(Pellora::PelloraConfig::Environment environment = {}) {
    return std::make_unique<AppObjects>(AppObjects::Setting{
        main,
        std::move(environment),
        {},
        {folder / "data/Tessary/identity.json", folder / "data/Qov Vovividir/identity.json"},
        [this](const Platform::Url& server) {
          storesMadeFor.push_back(server.absoluteString);
          return std::make_shared<Pellora::MemorySessionStore>();
        },
        [] { return std::make_shared<Platform::CurlHttpSession>(); },
        {folder / "data/Tessary", folder / "Recordings"}});
  }
};

TEST_F(AppObjectsTest, EachMemberMakesWhatItIsMadeFromFirstAndOnlyOnce) {
  const struct {
    const char* first;
    Made made;
  } cases[] = {{"config", {"config"}},
               {"account", {"config", "account"}},
               {"terms", {"config", "account", "terms"}},
               {"session", {"config", "account", "session"}},
               {"sender", {"config", "account", "sender"}}};
  // made() keeps growing over an object's life, so each row needs its own AppObjects. A shared one
  // would carry "config" and "account" over into the next row's list.
  for (const auto& each : cases) {
    auto objects = make();
    const std::string_view first = each.first;
    if (first == "config") (void)objects->config();
    if (first == "account") (void)objects->account();
    if (first == "terms") (void)objects->terms();
    if (first == "session") (void)objects->session();
    if (first == "sender") (void)objects->sender();
    EXPECT_EQ(objects->made(), each.made) << each.first;
  }
}

TEST_F(AppObjectsTest, TheUsualStartMakesTheMembersInOrderAndGivesTheSameOnesAgain) {
  auto objects = make({{"QOV_SUPABASE_URL", "https://auth.example.org/"}});
  const auto* config = &objects->config();
  const auto account = objects->account();
  auto* session = &objects->session();
  auto* terms = &objects->terms();
  EXPECT_EQ(objects->made(), (Made{"config", "account", "session", "terms"}));
  EXPECT_EQ(&objects->config(), config);
  EXPECT_EQ(objects->account(), account);
  EXPECT_EQ(&objects->session(), session);
  EXPECT_EQ(&objects->terms(), terms);
  const auto sender = objects->sender();
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(objects->sender(), sender);
  // Asking again for the four earlier members added nothing; only the first call of sender() did.
  EXPECT_EQ(objects->made(), (Made{"config", "account", "session", "terms", "sender"}));
  EXPECT_EQ(account->config().supabaseURL.absoluteString, "https://auth.example.org/");
  // The session's store is kept for the hosted service's address.
  EXPECT_EQ(storesMadeFor, std::vector<std::string>{"https://auth.example.org/"});
}

TEST_F(AppObjectsTest, FirstUsesFromSeveralThreadsMakeOneAccount) {
  auto objects = make();
  std::vector<std::shared_ptr<Pellora::Account>> seen(8);
  std::vector<std::thread> threads;
  // The vector has its full size beforehand and each thread writes its own element, so the writes
  // need no lock. The index is captured by value because the loop goes on changing it.
  for (std::size_t each = 0; each < seen.size(); ++each) {
    threads.emplace_back([&, each] { seen[each] = objects->account(); });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& account : seen) EXPECT_EQ(account, seen.front());
  EXPECT_EQ(objects->made(), (Made{"config", "account"}));
}

TEST_F(AppObjectsTest, TheSessionReadsTheIdentityThatEarlierBuildsWrote) {
  const Pellora::Identity ann{"u1", "ann@example.org", {{"c1", "Grace"}}, "c1"};
  // This is the second of the two identity paths that make() passes. Nothing is written to the
  // first, so the session can only find ann through the second.
  Pellora::IdentityStore older{folder / "data/Qov Vovividir/identity.json", std::nullopt};
  std::filesystem::create_directories(older.file.parent_path());
  older.save(ann);
  auto objects = make();
  EXPECT_EQ(objects->session().identity().get(), ann);
}

}  // namespace
