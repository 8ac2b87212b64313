#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SundayActions.h"

namespace Studio {

namespace {

// Without answers, the starting scenes are those of a church whose cameras all come in here and
// are switched here, with the words put on here and no picture input chosen.
SetupAnswers unanswered() {
  SetupAnswers answers;
  answers.switching = SetupAnswers::Switching::severalCameras;
  answers.showsWords = false;
  return answers;
}

// Drops each top-level layer showing the picture of an input the catalogue no longer has: it
// could only ever show black. Groups are left as they are.
void dropPicturesOutside(std::vector<SceneCore::Scene>& scenes,
                         const std::unordered_set<std::string>& saved) {
  for (SceneCore::Scene& scene : scenes) {
    const auto stale = [&](const SceneCore::Layer& layer) {
      const auto* picture = layer.content.as<SceneCore::LayerContent::PictureCase>();
      return picture != nullptr && !saved.contains(picture->source.rawValue);
    };
    if (std::none_of(scene.layers.begin(), scene.layers.end(), stale)) continue;
    scene.layers.edit([&](std::vector<SceneCore::Layer>& layers) { std::erase_if(layers, stale); });
  }
}

}  // namespace

void SundayActions::saveUsual(Platform::Date now) {
  if (!usualWritable_) {
    say_("This plan was saved by a newer Tessary, so it cannot be changed here.");
    return;
  }
  UsualService saved{parts().elements(), now};
  if (!UsualService::save(saved, store_)) {
    say_("Tessary could not save your usual Sunday. Try again.");
    return;
  }
  usual_.set(std::move(saved));
  say_("Saved as your usual Sunday.");
}

std::string SundayActions::usualWords() const {
  if (!usual_.get()) return "Back to the starting scenes for how you stream.";
  return "Back to your usual Sunday (saved " + writing_.fields("MMMd", usual_.get()->saved) + ").";
}

std::vector<SceneCore::Scene> SundayActions::usualScenes() const {
  if (usual_.get()) return usual_.get()->scenes;
  std::vector<StreamBase::SourceID> cameras;
  for (const SavedInput& input : inputs_.pictures()) cameras.emplace_back(input.id);
  return SceneBuilder::build(answers_().value_or(unanswered()), cameras).scenes.elements();
}

void SundayActions::resetToUsual() {
  if (runner_.run()) {
    say_("End the service first, then reset the order of service.");
    return;
  }
  std::vector<SceneCore::Scene> scenes = usualScenes();
  std::unordered_set<std::string> saved;
  for (const SavedInput& input : inputs_.all()) saved.insert(input.id);
  dropPicturesOutside(scenes, saved);

  const SceneCore::SceneState& show = runner_.controller().state().scenes;
  const SceneBuilder::Operations operations =
      SceneBuilder::resetting(show.setup, scenes, show.canvas);
  // Tried on a copy first, so a list the reducer would stop halfway is never begun.
  SceneCore::SceneState trial = show;
  for (const SceneCore::SceneOperation& operation : operations) {
    SceneCore::SceneOutcome outcome = trial.perform(operation);
    if (const auto* done = outcome.ifDone()) {
      trial = done->state;
    } else if (*outcome.refusal() != SceneCore::Refusal::nothingChanged) {
      say_("The usual service could not be put back: " +
           std::string(SceneCore::sentence(*outcome.refusal())));
      return;
    }
  }
  perform(operations);

  std::unordered_set<std::string> ids;
  for (const SceneCore::Scene& part : parts()) ids.insert(part.id.rawValue);
  edit([&](SundayPlan& plan) {
    std::erase_if(plan.notes, [&](const auto& note) { return !ids.contains(note.first); });
    std::erase_if(plan.looksRight, [&](const auto& mark) { return !ids.contains(mark.first); });
  });
}

}  // namespace Studio
