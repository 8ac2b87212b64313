#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SetupStore/Defaults.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Support/StudioFixture.h"

// A service session over the studio fixture's launched runner on a 4K canvas (so that every
// output size can be offered), with its destinations in defaults of the test's folder, its keys
// in a memory store and its usage events collected.
namespace SessionFixtures {

using Studio::DestinationForm;
using Studio::SavedDestination;
using Studio::ServiceSession;
using Kind = Studio::SavedDestination::Kind;
using Event = Telemetry::TelemetryEvent;

class SessionTest : public StudioFixtures::StudioTest {
 protected:
  void SetUp() override {
    StreamEngine::EngineSettings settings;
    settings.canvas = StreamBase::CanvasSize(3840, 2160);
    engine = make(settings);
    open(RunnerFixtures::typedShow());
    launch();
    session = makeSession();
  }
  void TearDown() override {
    session.reset();
    StudioTest::TearDown();
  }

  std::unique_ptr<ServiceSession> makeSession() {
    return std::make_unique<ServiceSession>(
        *runner, defaults, keys, main,
        [this](const Event& event) { events.push_back(event); });
  }

  // A destination of the kind on the port that never answers, under an address of its own.
  SavedDestination silentAt(const std::string& id, Kind kind, const std::string& scheme) const {
    return SavedDestination(
        id, kind, "Dest " + id,
        Platform::Url(scheme + "://127.0.0.1:" + std::to_string(silent.port()) + "/live"));
  }

  // Lets the upload check answer that speed.
  void measured(std::optional<std::int64_t> speed) {
    session->measureUpload = [speed](OutputKit::UploadCheck::Completion done) { done(speed); };
    session->checkInternet();
    main.runUntilIdle();
  }

  // Ends the open run and waits for its outputs to stop.
  void endAndWait() {
    bool ended = false;
    session->end([&] { ended = true; });
    ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return ended; }));
  }

  SetupStore::Defaults defaults{folder / "defaults.json"};
  Studio::SecretStore keys = Studio::SecretStore::memory();
  std::vector<Event> events;
  std::unique_ptr<ServiceSession> session;
};

// A memory store that keeps nothing: saves and removals fail.
inline Studio::SecretStore refusingStore() {
  Studio::SecretStore store = Studio::SecretStore::memory();
  store.save = [](const std::string&, const std::string&) { return false; };
  store.remove = [](const std::string&) { return false; };
  return store;
}

}  // namespace SessionFixtures
