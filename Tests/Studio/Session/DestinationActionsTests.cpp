#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Stream/RTMPPublisher.h"
#include "SessionFixture.h"
#include "Studio/Session/Destinations.h"
#include "Support/Eventually.h"
#include "Support/FaultyFileSystem.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/SilentServer.h"

namespace {

using namespace SessionFixtures;

class DestinationActionsTest : public SessionTest {
 protected:
  // The keys behind a switch: while `refusing`, saves fail and change nothing.
  void useSwitchedStore() {
    const Studio::SecretStore kept = Studio::SecretStore::memory();
    keys = kept;
    keys.save = [kept, this](const std::string& secret, const std::string& account) {
      ++saves;
      return !refusing && kept.save(secret, account);
    };
    session = makeSession();
  }

  // The sentence a test gives, once it has come back.
  std::string tested(const std::string& id) {
    std::optional<std::string> answer;
    session->test(id, [&](std::string sentence) { answer = std::move(sentence); });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or("");
  }
  std::string tested(const DestinationForm& form) {
    std::optional<std::string> answer;
    session->test(form, [&](std::string sentence) { answer = std::move(sentence); });
    EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return answer.has_value(); }));
    return answer.value_or("");
  }

  static DestinationForm customForm(const std::string& address, const std::string& key) {
    DestinationForm form(Kind::custom);
    form.name = "Own";
    form.address = address;
    form.key = key;
    return form;
  }
  static std::string closedAddress() {
    return "rtmp://127.0.0.1:" + std::to_string(TestSupport::NginxRtmpServer::freePort()) + "/live";
  }

  bool refusing = false;
  int saves = 0;
};

TEST_F(DestinationActionsTest, ANewPlatformFormOnItsStandardServerIsSavedWithoutAnAddress) {
  DestinationForm form(Kind::youTube);
  form.key = "  yt-key\n";
  ASSERT_EQ(session->save(form), std::nullopt);
  ASSERT_EQ(session->destinations().size(), 1u);
  const SavedDestination& saved = session->destinations()[0];
  EXPECT_EQ(saved.kind, Kind::youTube);
  EXPECT_EQ(saved.name, "YouTube");
  EXPECT_EQ(saved.address, std::nullopt);
  EXPECT_EQ(keys.read(saved.id), "yt-key");
  EXPECT_EQ(Studio::Destinations::load(defaults), session->destinations());
  ASSERT_EQ(runner->destinations.size(), 1u);
  EXPECT_EQ(runner->destinations[0].primary, OutputKit::StreamService::youTube("x").primary);
  EXPECT_EQ(runner->destinations[0].backup, OutputKit::StreamService::youTube("x").backup);
}

// A form tested against a server that takes the connection and never answers: the test hangs
// until it gives up by itself, and neither a later test nor closing the session waits for it.
TEST_F(DestinationActionsTest, ATestThatHangsHoldsUpNeitherAnotherTestNorTheClose) {
  TestSupport::SilentServer quiet;
  std::optional<std::string> hung;
  session->test(customForm("rtmp://127.0.0.1:" + std::to_string(quiet.port()) + "/live", "k"),
                [&](std::string sentence) { hung = std::move(sentence); });
  ASSERT_TRUE(TestSupport::eventually([&] { return quiet.waiting() == 1; }));

  EXPECT_NE(tested(customForm(closedAddress(), "k")), "");
  EXPECT_EQ(quiet.waiting(), 1) << "the answer came while the first test still waited";

  // Closed on a thread that stands for the main one, so that a close that waited for the
  // answer is seen without waiting for it: the probe gives up by itself only after a whole
  // phase of its publisher.
  std::future<void> closing = std::async(std::launch::async, [&] { session.reset(); });
  ASSERT_EQ(
      closing.wait_for(std::chrono::duration<double>(OutputKit::RTMPPublisher::phaseSeconds / 2)),
      std::future_status::ready);
  EXPECT_EQ(quiet.waiting(), 1) << "the close came back while the test still hung";
  EXPECT_EQ(hung, std::nullopt);
}

TEST_F(DestinationActionsTest, SavingStopsAtTheFirstProblem) {
  EXPECT_EQ(session->save(customForm("", "")), "Type the server address.");
  EXPECT_EQ(session->save(customForm("rtmp://example.com/live", " ")), "Paste the stream key.");
  EXPECT_EQ(tested(customForm("rtmp://example.com/live", " ")), "Paste the stream key.");
  EXPECT_TRUE(session->destinations().empty());
  EXPECT_EQ(defaults.value(Studio::Destinations::key), std::nullopt);
}

// A store that refuses: a new destination is not added; a changed one is updated and keeps its
// old key; an empty or blank key never reaches the store.
TEST_F(DestinationActionsTest, SaveUpdateAndReplaceKeyWithAStoreThatRefuses) {
  useSwitchedStore();
  ASSERT_EQ(session->save(customForm("rtmp://example.com/live", "old-key")), std::nullopt);
  const SavedDestination first = session->destinations()[0];

  refusing = true;
  EXPECT_EQ(session->save(customForm("rtmp://example.com/other", "k")), ServiceSession::keyNotKept);
  EXPECT_EQ(session->destinations(), std::vector<SavedDestination>{first}) << "not added";

  DestinationForm change(first);
  change.name = "Renamed";
  change.key = "new-key";
  EXPECT_EQ(session->save(change), ServiceSession::keyNotKept);
  ASSERT_EQ(session->destinations().size(), 1u);
  EXPECT_EQ(session->destinations()[0].name, "Renamed") << "the list was updated first";
  EXPECT_EQ(Studio::Destinations::load(defaults), session->destinations());
  EXPECT_EQ(keys.read(first.id), "old-key");
  EXPECT_EQ(session->replaceKey(first.id, "newer"), ServiceSession::keyNotKept);
  EXPECT_EQ(keys.read(first.id), "old-key");

  const int before = saves;
  for (const std::string blank : {"", " \n "}) {
    change.key = blank;
    change.name = "Renamed again";
    EXPECT_EQ(session->save(change), std::nullopt);
    EXPECT_EQ(session->replaceKey(first.id, blank), ServiceSession::pasteTheKey);
  }
  EXPECT_EQ(saves, before) << "a blank key keeps the stored one untouched";
  EXPECT_EQ(session->destinations()[0].name, "Renamed again");
  EXPECT_EQ(keys.read(first.id), "old-key");

  refusing = false;
  EXPECT_EQ(session->replaceKey(first.id, "  newest \n"), std::nullopt);
  EXPECT_EQ(keys.read(first.id), "newest");
  EXPECT_EQ(session->replaceKey("not-in-the-list", "k"), std::nullopt) << "any id";
  EXPECT_EQ(keys.read("not-in-the-list"), "k");
}

TEST_F(DestinationActionsTest, UpdatingKeepsThePlaceAndChecksTheAddress) {
  const SavedDestination a("a", Kind::custom, "A", Platform::Url("rtmp://example.com/a"));
  const SavedDestination b("b", Kind::youTube, "B");
  const SavedDestination c("c", Kind::facebook, "C");
  for (const SavedDestination& each : {a, b, c}) ASSERT_EQ(session->add(each, "k"), std::nullopt);

  const SavedDestination moved("b", Kind::custom, "B2", Platform::Url("rtmp://example.com/b"));
  EXPECT_EQ(session->update(moved), std::nullopt);
  EXPECT_EQ(session->destinations(), (std::vector<SavedDestination>{a, moved, c}));
  EXPECT_EQ(runner->destinations[1].primary, "rtmp://example.com/b");

  struct Case {
    SavedDestination destination;
    std::optional<std::string> problem;
  };
  for (const Case& each : std::vector<Case>{
           {SavedDestination("a", Kind::custom, "A"), ServiceSession::typeTheAddress},
           {SavedDestination("a", Kind::youTube, "A", Platform::Url("rtmp://example.com/a")),
            "A takes secure connections only. Its address starts with rtmps://"},
           {SavedDestination("unknown", Kind::youTube), std::nullopt}}) {
    SCOPED_TRACE(each.destination.id);
    EXPECT_EQ(session->update(each.destination), each.problem);
    EXPECT_EQ(session->destinations(), (std::vector<SavedDestination>{a, moved, c}));
  }
  EXPECT_EQ(Studio::Destinations::load(defaults), session->destinations());
}

TEST_F(DestinationActionsTest, TestingASavedDestinationUsesItsStoredKey) {
  const SavedDestination own("own", Kind::custom, "Own", Platform::Url(closedAddress()));
  ASSERT_EQ(session->add(own, "k"), std::nullopt);
  EXPECT_EQ(tested("own"),
            "Could not reach Own. Check the internet connection and the server address.");
  keys.remove("own");
  EXPECT_EQ(tested("own"), "Paste the stream key for Own.");
  session->setDestinations({own, SavedDestination("bare", Kind::custom)});
  EXPECT_EQ(tested("bare"), ServiceSession::typeTheAddress);
  EXPECT_EQ(tested("unknown"), ServiceSession::typeTheAddress);
}

// A typed key is tried and never stored; a form for a saved destination without a typed key
// is tried with the stored one.
TEST_F(DestinationActionsTest, TestingAFormStoresNothing) {
  useSwitchedStore();
  const DestinationForm typed = customForm(closedAddress(), "typed-key");
  EXPECT_EQ(tested(typed),
            "Could not reach Own. Check the internet connection and the server address.");
  EXPECT_TRUE(session->destinations().empty());
  EXPECT_EQ(defaults.value(Studio::Destinations::key), std::nullopt);
  EXPECT_EQ(saves, 0);

  EXPECT_EQ(tested(customForm("https://example.com/app", "k")),
            "The server address starts with rtmp:// or rtmps://, such as "
            "rtmps://live.example.com/app");
  const SavedDestination saved("s", Kind::custom, "Saved", Platform::Url(closedAddress()));
  session->setDestinations({saved});
  EXPECT_EQ(tested(DestinationForm(saved)), "Paste the stream key.");
  keys.save("stored", "s");
  EXPECT_EQ(tested(DestinationForm(saved)),
            "Could not reach Saved. Check the internet connection and the server address.");
}

// Defaults that take no change (a full disk): nothing the views see or the runner streams to
// differs from what a relaunch would find, and no key is left behind for a destination that
// was never saved.
TEST_F(DestinationActionsTest, AChangeTheDefaultsDoNotTakeIsNeitherShownNorHandedOn) {
  const SavedDestination a("a", Kind::custom, "A", Platform::Url("rtmp://example.com/a"));
  ASSERT_EQ(session->add(a, "key a"), std::nullopt);
  TestSupport::FaultyFileSystem full(TestSupport::FileStep::write);
  SetupStore::Defaults failing(folder / "defaults.json", full);
  session = std::make_unique<ServiceSession>(*runner, failing, keys, main,
                                             [](const Event&) {});
  ASSERT_EQ(session->destinations(), std::vector<SavedDestination>{a});
  const std::string notSaved = "Tessary could not save the change. Try again.";

  const SavedDestination b("b", Kind::custom, "B", Platform::Url("rtmp://example.com/b"));
  EXPECT_EQ(session->add(b, "key b"), notSaved);
  EXPECT_EQ(keys.read("b"), std::nullopt);
  EXPECT_EQ(session->update(SavedDestination("a", Kind::custom, "Renamed", a.address)), notSaved);
  session->remove("a");
  EXPECT_EQ(keys.read("a"), "key a") << "the key stays with the destination still saved";
  // A key replaced for a destination already saved stays: only the list was not saved.
  EXPECT_EQ(session->add(a, "key a2"), notSaved);
  EXPECT_EQ(keys.read("a"), "key a2");

  EXPECT_EQ(session->destinations(), std::vector<SavedDestination>{a});
  ASSERT_EQ(runner->destinations.size(), 1u);
  EXPECT_EQ(runner->destinations[0].id, "a");
  EXPECT_GT(full.failures, 0);
}

}  // namespace
