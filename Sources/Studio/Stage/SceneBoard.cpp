/*
 * Turns the operator's work on the list of scenes into scene operations, and keeps the pick and
 * the editors in step with them. Most methods start from `scene`, which resolves the pick against
 * the program's current state, and end in `sendScene`. Adding and removing touch the board's own
 * state only after the send has reported no refusal, so a refused operation leaves the pick and
 * the editors alone.
 */
#include "Studio/Stage/SceneBoard.h"

#include <utility>

#include "Platform/Random/Uuid.h"

namespace Studio {

using SceneCore::SceneOperation;
using SceneCore::StackID;
using StreamBase::SceneID;

// `holding_` is made before `send_` and `say_` take the closures over, so it gets copies.
SceneBoard::SceneBoard(StreamEngine::ProgramController& controller,
                       StreamEngine::StreamEngine& engine, Send send, Say say,
                       std::optional<std::filesystem::path> library)
    : holding_(StackID::holdingSlide(), controller, engine, send, say, std::move(library)),
      controller_(controller),
      engine_(engine),
      send_(std::move(send)),
      say_(std::move(say)) {}

const SceneCore::Scene* SceneBoard::scene() const {
  const SceneCore::SceneSetup& show = state().scenes.setup;
  // The pick may name a scene the show does not hold, so it is looked up on each call and the
  // first scene stands in when it is not found.
  if (const std::optional<SceneID>& id = picked()) {
    if (const SceneCore::Scene* found = show.scene(*id)) return found;
  }
  return show.scenes.empty() ? nullptr : &show.scenes[0];
}

std::shared_ptr<StackEditor> SceneBoard::editor() {
  const SceneCore::Scene* shown = scene();
  if (shown == nullptr) return nullptr;
  // The subscript inserts an empty pointer the first time a scene is asked for. `kept` refers to
  // that slot, so filling it stores the editor in the map.
  std::shared_ptr<StackEditor>& kept = editors_[shown->id];
  if (!kept) {
    kept = std::make_shared<StackEditor>(StackID::scene(shown->id), controller_, engine_, send_,
                                         say_, std::nullopt);
  }
  return kept;
}

std::optional<std::size_t> SceneBoard::placeOf(const SceneID& scene) const {
  const StreamBase::SharedList<SceneCore::Scene>& scenes = state().scenes.setup.scenes;
  for (std::size_t index = 0; index < scenes.size(); ++index) {
    if (scenes[index].id == scene) return index;
  }
  return std::nullopt;
}

std::optional<SceneCore::Refusal> SceneBoard::sendScene(SceneOperation operation) {
  // An empty result means the operation was accepted, which is why callers return early when there
  // is a value.
  return send_(sceneEdit(std::move(operation)));
}

// --- The list of scenes --------------------------------------------------------------------------

void SceneBoard::addScene(const std::string& type) {
  SceneID added(Platform::newUuidText());
  std::optional<std::int64_t> at;
  if (const SceneCore::Scene* shown = scene()) {
    // `shown` comes from the same list that `placeOf` searches, so the place is there to read.
    // With the shown scene at index 2, the new one goes to index 3.
    at = static_cast<std::int64_t>(*placeOf(shown->id)) + 1;
  }
  const StreamBase::LayerID holdingSlideLayer(Platform::newUuidText());
  // The id is made here, not by the program, so that the new scene can be picked without searching
  // for it.
  if (sendScene({SceneOperation::AddSceneCase{added, type, type, holdingSlideLayer, at}})) return;
  picked_.set(std::move(added));
}

void SceneBoard::rename(const SceneID& scene, const std::string& name) {
  sendScene({SceneOperation::RenameSceneCase{scene, name}});
}

void SceneBoard::move(const SceneID& scene, std::int64_t by) {
  // With five scenes and this one at index 1, `by` may run from -1 to 3, giving places 0 to 4.
  const std::optional<std::size_t> place = placeOf(scene);
  if (!place) return;
  const auto index = static_cast<std::int64_t>(*place);
  const auto count = static_cast<std::int64_t>(state().scenes.setup.scenes.size());
  // Compared before adding, so that no distance can overflow.
  if (by < -index || by >= count - index) return;
  sendScene({SceneOperation::MoveSceneCase{scene, index + by}});
}

void SceneBoard::remove(const SceneID& scene) {
  const std::optional<std::size_t> place = placeOf(scene);
  if (!place) return;
  // The neighbour is chosen in the list as it is before the scene goes.
  const StreamBase::SharedList<SceneCore::Scene>& scenes = state().scenes.setup.scenes;
  // Held as an id of its own, not as a reference into the list, because the removal may replace
  // that list. Of A, B and C, removing B chooses C, and removing C chooses B.
  std::optional<SceneID> neighbour;
  if (*place + 1 < scenes.size()) {
    neighbour = scenes[*place + 1].id;
  } else if (*place > 0) {
    neighbour = scenes[*place - 1].id;
  }
  if (sendScene({SceneOperation::RemoveSceneCase{scene}})) return;
  // A view may still hold the editor, but nothing will show its scene again: the engine stops
  // drawing the preview and lets go of the inputs it needed.
  if (const auto found = editors_.find(scene); found != editors_.end()) {
    found->second->forget();
    editors_.erase(found);
  }
  // Set last: `scene` may be a reference to the picked id itself, which this overwrites, and the
  // lookup of the editor above still needs it.
  picked_.set(std::move(neighbour));
}

// --- The shown scene's settings --------------------------------------------------------------------

std::optional<SceneCore::SourceSound> SceneBoard::sound(const StreamBase::SourceID& source) const {
  const SceneCore::Scene* shown = scene();
  if (shown == nullptr) return std::nullopt;
  for (const SceneCore::SourceSound& entry : shown->sound) {
    if (entry.source == source) return entry;
  }
  return std::nullopt;
}

void SceneBoard::setSound(const StreamBase::SourceID& source, std::optional<bool> on,
                          std::optional<double> level) {
  const SceneCore::Scene* shown = scene();
  if (shown == nullptr) return;
  // The operation carries both values, so a level left out is filled in from the present entry.
  // With an entry at level 0.8, a call that gives only `on` sends 0.8 again. A source without an
  // entry is sent with no level.
  if (!level) {
    if (const std::optional<SceneCore::SourceSound> entry = sound(source)) level = entry->level;
  }
  sendScene({SceneOperation::SetSoundCase{{source, on, level}, shown->id}});
}

void SceneBoard::setSilentOnPurpose(bool silent) {
  if (const SceneCore::Scene* shown = scene()) {
    sendScene({SceneOperation::SetSilentOnPurposeCase{silent, shown->id}});
  }
}

void SceneBoard::setTransition(std::optional<SceneCore::SceneTransition> transition) {
  if (const SceneCore::Scene* shown = scene()) {
    // An empty transition is sent like any other, since that is how a scene gives up its own.
    sendScene({SceneOperation::SetTransitionCase{std::move(transition), shown->id}});
  }
}

}  // namespace Studio
