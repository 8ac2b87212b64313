#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pellora/HostedServices.h"
#include "Pellora/IdentityStore.h"
#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Account/RigHost.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/SetupStore.h"
#include "StreamEngine/Runner/RunnerFixtures.h"
#include "Studio/After/AppSermonSender.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Studio/Support/RigFixture.h"
#include "Support/ScopedVariables.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace ViewTests {

// What the studios of the holder below open over, for a test that wants other than churches
// past their first Sunday with scripted inputs and stream keys in memory.
struct HostedStudios {
  bool pastFirstSunday = true;
  // Makes each studio's inputs; none: a scripted maker of the studio's own, kept in `makers`.
  Studio::Rig::Inputs inputs;
  Studio::SecretStore streamKeys = Studio::SecretStore::memory();
};

// The studio holder over real parts in a temporary folder: the studios of churches "c1" to
// "c3" of the user "u1" (each with the church inputs saved, as an earlier run left them), the
// per-computer defaults, stores of secrets in memory, the signed-in session over the local
// hosted service, the app's sermon sender and the user's data folders under the test's own
// XDG variables. Only the inputs are scripted: each opened studio gets a maker of its own, kept
// in `makers` in the order the studios opened. The usage events are kept in `events`; every
// queue is manual and run by `settle` or `eventually`.
struct RigHostFixture : Pellora::HostedServices {
  using Identity = Pellora::Identity;

  TestSupport::ScopedVariables xdg{{{"XDG_DATA_HOME", (folder / "data").string()},
                                    {"XDG_CONFIG_HOME", (folder / "config").string()},
                                    {"XDG_VIDEOS_DIR", (folder / "Videos").string()}}};
  const Studio::Folders folders{folder / "data/Tessary", folder / "Videos/Tessary"};
  Platform::ManualMainQueue main;
  Platform::ManualMainQueue signInWorker;
  Pellora::IdentityStore identities{folder / "data/Tessary/identity.json",
                                    folder / "data/Qov Vovividir/identity.json"};
  SetupStore::Defaults defaults{folder / "config/Tessary/defaults.json"};
  Studio::SecretStore pins = Studio::SecretStore::memory();
  Studio::SecretStore streamKeys;
  const Studio::Rig::Inputs inputs;
  std::vector<std::shared_ptr<EngineFixtures::ScriptedInputMaker>> makers;
  std::vector<Telemetry::TelemetryEvent> events;
  std::unique_ptr<Pellora::SessionModel> session;
  std::shared_ptr<Studio::SermonSender> sender;
  std::unique_ptr<QovVovividir::RigHost> host;

  // The user's identity with the church of that id chosen; "c1" and "c2" are listed.
  static Identity identity(const std::string& church, const std::string& user = "u1") {
    return {user, user + "@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, church};
  }

  explicit RigHostFixture(HostedStudios studios = {})
      : streamKeys(std::move(studios.streamKeys)), inputs(std::move(studios.inputs)) {
    // Churches past their first Sunday: their windows open on the Live screen.
    for (const char* church : {"c1", "c2", "c3"}) {
      if (!studios.pastFirstSunday) break;
      saveInputs(church);
      answerFirstRun(church);
    }
    identities.save(identity("c1"));
    store->save(HostedServices::session("earlier", 3600));
    session = std::make_unique<Pellora::SessionModel>(main, signInWorker, account, identities);
    sender = Studio::makeAppSermonSender(main, folders, account,
                                         [this] { return session->identity().get(); });
    host = std::make_unique<QovVovividir::RigHost>(setting(defaults));
  }

  // The host's setting over these settings of the computer.
  QovVovividir::RigHost::Setting setting(SetupStore::Defaults& over) {
    return {main,
            folders,
            over,
            pins,
            streamKeys,
            inputs ? inputs : Studio::Rig::Inputs([this](std::shared_ptr<SoundKit::SoundEngine>) {
              makers.push_back(std::make_shared<EngineFixtures::ScriptedInputMaker>());
              return std::shared_ptr<InputKit::InputMaker>(makers.back());
            }),
            false,
            [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); },
            *session,
            [this] { return sender; },
            account,
            config.webURL,
            folder / "data/Qov Vovividir/Library",
            std::nullopt};
  }

  ~RigHostFixture() {
    host.reset();
    settle();
  }

  void saveInputs(const std::string& church) {
    SetupStore::SetupStore setups(folders.setups(), "u1", church, Studio::Rig::kinds(),
                                  [] { return false; }, nullptr, "UTC");
    ASSERT_TRUE(Studio::SavedInputs::save(RigFixtures::churchInputs(), setups));
  }

  // The church's first-run questions answered, as a church past its first Sunday has them.
  void answerFirstRun(const std::string& church) {
    SetupStore::SetupStore setups(folders.setups(), "u1", church, Studio::Rig::kinds(),
                                  [] { return false; }, nullptr, "UTC");
    ASSERT_TRUE(Studio::SetupAnswers::save(Studio::SetupAnswers{}, setups));
  }

  // Runs the main queue's due work until the condition holds: the engine, the runner and the
  // account answer from threads of their own through it.
  bool eventually(const std::function<bool()>& condition) {
    return RunnerFixtures::eventually(main, [&] {
      signInWorker.runUntilIdle();
      QApplication::processEvents();
      return condition();
    });
  }

  void settle() {
    for (int round = 0; round < 10; ++round) {
      signInWorker.runUntilIdle();
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  // Whether every input the studio opened n-th made has started and none has stopped; or, for
  // a shut-down studio, whether every one has stopped (they stop through the main queue).
  bool inputsRunning(std::size_t opened) const {
    const auto& made = makers.at(opened)->made;
    return !made.empty() && std::all_of(made.begin(), made.end(), [](const auto& input) {
             return input->started && !input->stopped;
           });
  }
  bool inputsStopped(std::size_t opened) {
    const auto& made = makers.at(opened)->made;
    return !made.empty() && eventually([&] {
             return std::all_of(made.begin(), made.end(),
                                [](const auto& input) { return input->stopped; });
           });
  }
};

}  // namespace ViewTests
