/*
 * Works out which picture input is the switcher and puts it in place of the other cameras in the
 * scenes. The registry decides which input holds the role, and the inputs and the show are read
 * again on each call, so nothing found here is kept for the next one. Scene edits come from
 * SceneBuilder as a finished list, which perform sends in order until a refusal matters.
 */
#include "Studio/Setup/SetupActions.h"

#include "SceneCore/Scene/Editing/Refusal.h"
#include "Studio/Setup/SceneBuilder.h"
#include "SupportKit/Words.h"

namespace Studio {

using StreamBase::SourceID;

SetupActions::SetupActions(std::optional<SetupAnswers> answers, StreamEngine::ServiceRunner& runner,
                           InputActions& inputs, SetupStore::SetupStore* store, Send send, Say say,
                           const InputKit::DeviceCatalog& catalog)
    : answers_(std::move(answers)),
      runner_(runner),
      inputs_(inputs),
      store_(store),
      send_(std::move(send)),
      say_(std::move(say)),
      catalog_(catalog) {}

bool SetupActions::needsFirstRun() const { return !answers() && store_ != nullptr; }

bool SetupActions::holdsSwitcherRole(const SourceID& id) const {
  const std::optional<InputKit::SourceEntry> entry = runner_.engine().sources().entry(id);
  return entry && entry->role == InputKit::InputRole::switcher;
}

std::optional<SavedInput> SetupActions::switcher() const {
  for (SavedInput& input : inputs_.pictures()) {
    if (holdsSwitcherRole(input.source())) return std::move(input);
  }
  return std::nullopt;
}

bool SetupActions::offersReplace() const {
  const std::optional<SavedInput> chosen = switcher();
  return chosen && SceneBuilder::offersReplace(show(), cameras(chosen->source()));
}

std::string SetupActions::replaceTitle() const {
  const std::optional<SavedInput> chosen = switcher();
  std::vector<std::string> names;
  for (const SavedInput& input : inputs_.pictures()) {
    // With no switcher, no input is left out of the names.
    if (!chosen || input.id != chosen->id) names.push_back(input.name);
  }
  return "Use your switcher in place of " + SupportKit::Words::list(names) + " in every scene";
}

void SetupActions::replaceCameras() {
  const std::optional<SavedInput> chosen = switcher();
  if (!chosen) return;
  // The list is complete before the first send, since a send may change the show that show()
  // refers to.
  perform(SceneBuilder::replacing(cameras(chosen->source()), chosen->source(), show()));
}

void SetupActions::perform(const std::vector<SceneCore::SceneOperation>& operations) {
  for (const SceneCore::SceneOperation& operation : operations) {
    const std::optional<SceneCore::Refusal> refusal = send_(sceneEdit(operation));
    if (!refusal || *refusal == SceneCore::Refusal::nothingChanged) continue;
    say_(std::string(SceneCore::sentence(*refusal)));
    // Operations already sent are not rolled back. When replacing adds the switcher's layer and
    // that addition is refused here, the removals after it are never sent, so the old camera
    // layers stay in the scene.
    return;
  }
}

SetupActions::Sources SetupActions::pictures() const {
  Sources ids;
  for (const SavedInput& input : inputs_.pictures()) ids.insert(input.source());
  return ids;
}

SetupActions::Sources SetupActions::cameras(const SourceID& besides) const {
  Sources ids = pictures();
  ids.erase(besides);
  return ids;
}

const SceneCore::SceneSetup& SetupActions::show() const {
  return runner_.controller().state().scenes.setup;
}

}  // namespace Studio
