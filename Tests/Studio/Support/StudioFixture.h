#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SetupStore/SetupStore.h"
#include "StreamEngine/Runner/RunnerFixtures.h"
#include "Studio/Base/Send.h"

// A studio over the service runner of the runner tests: the real program controller, reducer,
// engine (its compositor on the CPU backend, manual tickers, a manual main queue, scripted
// inputs) and the week's setup over a real setup store in the test's temporary folder. `send`
// and `say` act as the studio root's: the send performs the operation, records it, and makes
// the refusal's sentence the one-line message or clears the message.
namespace StudioFixtures {

using SceneCore::CoreState;
using SceneCore::ProgramOperation;
using SceneCore::SceneOperation;
using SceneCore::StackID;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;

class StudioTest : public RunnerFixtures::RunnerTest {
 protected:
  void SetUp() override {
    engine = make();
    open(RunnerFixtures::typedShow());
  }

  // The studio opened anew with that show on its runner.
  void open(SceneCore::SceneSetup show) {
    runner.reset();
    runner = std::make_unique<StreamEngine::ServiceRunner>(
        *engine, std::move(show), SceneCore::SoundPage{}, place, week, std::nullopt,
        OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({}), [this] { return wall(); }, main, thermal);
  }

  StreamEngine::ProgramController& controller() const { return runner->controller(); }
  const CoreState& state() const { return controller().state(); }

  // Sets the program up as a test needs it, outside what the object under test sent.
  void perform(const ProgramOperation& operation) {
    const std::optional<SceneCore::Refusal> refusal = controller().send(operation, std::nullopt);
    ASSERT_FALSE(refusal) << SceneCore::rawValue(*refusal);
  }
  void perform(SceneOperation operation) { perform(Studio::sceneEdit(std::move(operation))); }
  void putInNext(const std::string& scene) {
    perform(ProgramOperation{ProgramOperation::PutInNextCase{SceneID(scene)}});
  }
  void cut() { perform(ProgramOperation{ProgramOperation::CutCase{}}); }
  // That scene on Live; Next still holds it.
  void live(const std::string& scene) {
    putInNext(scene);
    cut();
  }

  const SceneCore::Scene& scene(const std::string& id) const {
    const SceneCore::Scene* found = state().scenes.setup.scene(SceneID(id));
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  std::optional<SceneCore::Layer> layer(const std::string& id, const StackID& stack) const {
    return state().scenes.layer(LayerID(id), stack);
  }

  // The cases of what was sent, by their names: "putInNext", "scene.remove", ...
  std::vector<std::string> sentNames() const {
    std::vector<std::string> names;
    for (const ProgramOperation& operation : sent) {
      names.push_back(std::visit(
          [](const auto& chosen) {
            using Case = std::decay_t<decltype(chosen)>;
            std::string name(Case::caseName);
            if constexpr (std::is_same_v<Case, ProgramOperation::SceneCase>) {
              name += "." + std::visit(
                                [](const auto& edit) {
                                  return std::string(std::decay_t<decltype(edit)>::caseName);
                                },
                                chosen.operation.value);
            }
            return name;
          },
          operation.value));
    }
    return names;
  }

  std::vector<ProgramOperation> sent;
  std::optional<std::string> said;
  const Studio::Send send = [this](const ProgramOperation& operation) {
    sent.push_back(operation);
    const std::optional<SceneCore::Refusal> refusal = controller().send(operation, std::nullopt);
    said = refusal ? std::optional<std::string>(SceneCore::sentence(*refusal)) : std::nullopt;
    return refusal;
  };
  const Studio::Say say = [this](std::optional<std::string> sentence) {
    said = std::move(sentence);
  };

  std::unique_ptr<SetupStore::SetupStore> store = std::make_unique<SetupStore::SetupStore>(
      folder / "Setups", "Studio tests", "St Anne's", StreamEngine::ChurchWeek::kinds,
      [] { return false; }, nullptr, "UTC");
  std::shared_ptr<StreamEngine::ChurchWeek> week =
      std::make_shared<StreamEngine::ChurchWeek>(*store, 1, main);
};

}  // namespace StudioFixtures
