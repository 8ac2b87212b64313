// The check list's connection tests against a real nginx on 127.0.0.1, the stream keys in the
// keyring the session keeps them in: an accepted key, a refused one and a closed port, and a
// replaced key that has not been tested.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SceneCore/Scene/Model/Calendar.h"
#include "SetupStore/Defaults.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayPlan.h"
#include "Studio/Setup/UsualService.h"
#include "Studio/Support/StudioFixture.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using OutputKit::ProbeResult;
using Studio::CheckFacts;
using Studio::SavedDestination;

// The nginx below is started with this key, so a destination saved with it is accepted and one
// saved with another text is refused.
const std::string streamKey = "st-annes-check-key-41c2";

class KeyringSundayChecksAgainstNginx : public StudioFixtures::StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    launch();
    session = std::make_unique<Studio::ServiceSession>(
        *runner, defaults, Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService),
        main, [](const Telemetry::TelemetryEvent&) {});
    inputs = std::make_unique<Studio::InputActions>(Studio::InputActions::List{}, *runner, nullptr,
                                                    send, say, main, main);
    // Made last because it takes the session and the inputs by dereference; TearDown lets the
    // three go in the reverse order.
    sunday = std::make_unique<Studio::SundayActions>(
        *setups, *runner, *inputs, send, say, [] { return std::nullopt; },
        *SceneCore::Calendar::named("America/New_York"),
        Studio::DateWriting{"en_US", "America/New_York"}, *session, main);
  }
  void TearDown() override {
    // The keyring is not in the test's folder and outlasts the fixture, so the destinations are
    // removed through the session while it still exists.
    for (const char* id : {"right", "wrong", "closed"}) session->remove(id);
    sunday.reset();
    inputs.reset();
    session.reset();
    StudioTest::TearDown();
  }

  // The id is also the end of the name: "right" becomes "Church right", which the expected row
  // titles rely on. The key is not part of the address; it is handed to add separately.
  SavedDestination at(const std::string& id, std::uint16_t port) const {
    return SavedDestination(
        id, SavedDestination::Kind::custom, "Church " + id,
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(port) + "/live"));
  }
  // Gives nullopt both for an id that is not listed and for a destination with no test result.
  std::optional<ProbeResult> result(const std::string& id) const {
    for (const CheckFacts::Destination& destination : sunday->facts().destinations) {
      if (destination.id == id && destination.probe) return destination.probe->result;
    }
    return std::nullopt;
  }
  // Runs the main queue by hand until no test is left. After 60 seconds of real time it gives up
  // and records a failure, so a lost answer cannot hang the run.
  void waitForTests() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sunday->testing().empty() && std::chrono::steady_clock::now() < deadline) {
      main.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(sunday->testing().empty()) << "the tests did not end";
  }

  SetupStore::Defaults defaults{folder / "defaults.json"};
  std::unique_ptr<SetupStore::SetupStore> setups = std::make_unique<SetupStore::SetupStore>(
      folder / "Sunday", "Studio tests", "St Anne's",
      std::vector<SetupStore::SetupKind>{Studio::SundayPlan::kind(), Studio::UsualService::kind()},
      [] { return false; }, nullptr, "UTC");
  // Starts with the fixture, before SetUp, and as it is declared ahead of the session it is also
  // destroyed after it.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey,
                                     std::vector<TestSupport::TestCertificates::Pair>{}, true};
  std::unique_ptr<Studio::ServiceSession> session;
  std::unique_ptr<Studio::InputActions> inputs;
  std::unique_ptr<Studio::SundayActions> sunday;
};

TEST_F(KeyringSundayChecksAgainstNginx, CheckAgainTellsAcceptedRefusedAndUnreachableApart) {
  ASSERT_EQ(session->add(at("right", nginx.rtmpPort()), streamKey), std::nullopt);
  ASSERT_EQ(session->add(at("wrong", nginx.rtmpPort()), "not-the-key"), std::nullopt);
  // No server is started on this port, so the key saved here plays no part in the result.
  ASSERT_EQ(session->add(at("closed", TestSupport::NginxRtmpServer::freePort()), "any-key"),
            std::nullopt);

  sunday->checkAgain(Platform::Date::now());
  // Looked at before waitForTests runs the main queue, while all three are still under test.
  EXPECT_EQ(sunday->testing(), (std::set<std::string>{"right", "wrong", "closed"}));
  for (const CheckFacts::Destination& destination : sunday->facts().destinations) {
    EXPECT_TRUE(destination.testing) << destination.id;
  }
  waitForTests();

  EXPECT_EQ(result("right"), ProbeResult::ready);
  EXPECT_EQ(result("wrong"), ProbeResult::keyRefused);
  EXPECT_EQ(result("closed"), ProbeResult::unreachable);
  const std::vector<Studio::SundayCheck> rows = sunday->checks(Platform::Date::now());
  // Guards the three indexes below; more rows may follow. The refused and the unreachable
  // destination share one wording, so only the probe results above tell them apart.
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(rows[0].title, "Church right accepted the key in a test");
  EXPECT_EQ(rows[1].title, "Church wrong did not accept the test");
  EXPECT_EQ(rows[2].title, "Church closed did not accept the test");

  ASSERT_EQ(session->replaceKey("right", "a-new-key"), std::nullopt);
  // The earlier "ready" belonged to the old key, so it must go as soon as the key is replaced,
  // with no new test run.
  EXPECT_EQ(result("right"), std::nullopt) << "the replaced key has not been tested";
  EXPECT_EQ(sunday->checks(Platform::Date::now())[0].title, "Church right has not been tested");
}

}  // namespace
