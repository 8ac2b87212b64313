#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../EngineFixtures.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Support/TemporaryFolder.h"
#include "Support/UnansweredPort.h"

// A service runner over the engine of the engine tests (manual tickers, a manual main queue,
// scripted inputs), with its files in a temporary folder and the real recorder and stream
// output unless a test makes its own.
namespace RunnerFixtures {

using namespace EngineFixtures;
using OutputKit::StreamService;
using StreamEngine::GoLive;
using StreamEngine::RunOutputs;
using StreamEngine::ServiceRun;
using StreamEngine::ServiceRunner;
using Refusal = StreamEngine::RunnerRefusal;
using Json = nlohmann::json;

// Waits, up to ten seconds, until the condition holds, running the main queue's due work in
// between: what the runner hands to other queues comes back through it.
inline bool eventually(Platform::ManualMainQueue& main, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    main.runUntilIdle();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Every line of a service log, as JSON.
inline std::vector<Json> logLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// The lines' kinds, with the note's "service" or the output's first word where there is one:
// "output", "note opened", "engine", "note onLive", "operation", "counters", "note closed".
inline std::vector<std::string> shape(const std::vector<Json>& lines) {
  std::vector<std::string> shaped;
  for (const Json& line : lines) {
    std::string kind = line["kind"];
    const Json& value = line["value"];
    if (kind == "note")
      kind += " " + std::string(value.contains("service") ? value["service"] : "onLive");
    shaped.push_back(kind);
  }
  return shaped;
}

// The church show of the program tests, with types for its scenes: worship and notices are
// "Worship", the sermon "Sermon".
inline SceneCore::SceneSetup typedShow() {
  SceneCore::SceneSetup setup = ProgramFixtures::churchShow();
  setup.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
    for (SceneCore::Scene& scene : scenes) {
      scene.type = scene.id.rawValue == "sermon" ? "Sermon" : "Worship";
    }
  });
  return setup;
}

// A destination on 127.0.0.1 at that port, application "live".
inline StreamService destination(const std::string& id, std::uint16_t port) {
  return StreamService(id, "Stream " + id, "rtmp://127.0.0.1:" + std::to_string(port) + "/live",
                       std::nullopt, false);
}

class RunnerTest : public EngineTest {
 protected:
  void SetUp() override {
    engine = make();
    runner = makeRunner();
  }
  // An open run ends as the studio would end it, and its outputs stop before they go.
  void TearDown() override {
    if (runner) {
      runner->end();
      EXPECT_TRUE(eventually(main, [&] { return !runner->recorder() && !runner->streamOutput(); }));
    }
    runner.reset();
    engine.reset();
    EXPECT_TRUE(eventually(main, [&] { return maker->realInputsEnded(); }))
        << "a real input still at work when the test ends";
  }

  std::unique_ptr<ServiceRunner> makeRunner(RunOutputs outputs = RunOutputs::real(),
                                            std::shared_ptr<StreamEngine::ChurchWeek> week = {}) {
    return std::make_unique<ServiceRunner>(
        *engine, typedShow(), SceneCore::SoundPage{}, place, std::move(week), std::nullopt,
        OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({{"a", "key-a"}, {"b", "key-b"}}), [this] { return wall(); },
        main, thermal, std::move(outputs));
  }

  void launch() {
    bool done = false;
    runner->launch([&] { done = true; });
    ASSERT_TRUE(eventually(main, [&] { return done; }));
  }

  // Waits until the crash journal has written what the runner handed it, and the main queue has
  // heard how it went.
  void settleJournal() {
    runner->recovery().journal().waitForWrites();
    main.runUntilIdle();
  }

  // The wall clock of the engine's render clock.
  Platform::Date wall() const { return Platform::Date{800'000'000 + main.now().seconds()}; }

  // The open run's log, every line written so far.
  std::vector<Json> openLog() const {
    runner->log()->flush();
    return logLines(runner->log()->file());
  }

  // A destination whose server never answers.
  StreamService unanswered(const std::string& id = "a") const {
    return destination(id, silent.port());
  }

  const TestSupport::UnansweredPort silent;
  TestSupport::TemporaryFolder folder;
  StreamEngine::RunnerPlace place{folder / "Recordings", folder / "Logs",
                                  folder / "carry-on journal.json"};
  std::unique_ptr<StreamEngine::StreamEngine> engine;
  std::unique_ptr<ServiceRunner> runner;
};

}  // namespace RunnerFixtures
