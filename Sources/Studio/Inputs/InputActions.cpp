/*
 * Answers the views' questions from the saved input list and carries out changes to that list and
 * to the listed scene. The answers are worked out from `all()` at each call, with nothing cached,
 * so they follow the list as soon as it is replaced. A change to the catalogue alters copies of
 * the list and of the engine's registry and hands them to `commit`, which puts them in force only
 * once the save has succeeded. Scene changes go another way: they leave through `send_` as edits
 * and do not touch the saved list.
 */
#include "Studio/Inputs/InputActions.h"

#include <algorithm>
#include <utility>

#include "Platform/Random/Uuid.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "Studio/Inputs/SavedInputs.h"

namespace Studio {

using SceneCore::SceneOperation;
using StreamBase::SourceID;

// `media_` is built from `runner_` by its initialiser in the class, so `runner_` has to stay
// declared above it.
InputActions::InputActions(List saved, StreamEngine::ServiceRunner& runner,
                           SetupStore::SetupStore* store, Send send, Say say,
                           Platform::MainQueue& main, Platform::TaskQueue& probes)
    : saved_(std::move(saved)),
      runner_(runner),
      store_(store),
      send_(std::move(send)),
      say_(std::move(say)),
      main_(main),
      probes_(probes) {}

InputActions::~InputActions() {
  *alive_ = false;
  levelSave_.cancel();
  // This save goes straight to the store and not through `commit`, so the list, the engine's
  // registry and the live mix are left alone during destruction. A failed save is ignored.
  if (!pendingLevels_.empty() && store_) {
    (void)SavedInputs::save(withPendingLevels(all()), *store_);
  }
}

// --- The list and what is derived from it ------------------------------------------------------

const SavedInput* InputActions::find(const SourceID& id) const {
  const auto found = std::find_if(all().begin(), all().end(),
                                  [&](const SavedInput& input) { return input.source() == id; });
  // The pointer leads into the list held by `saved_`, so it must not be used after a `commit`,
  // which replaces that list.
  return found == all().end() ? nullptr : &*found;
}

std::unordered_map<SourceID, std::string> InputActions::names() const {
  std::unordered_map<SourceID, std::string> names;
  // If an id occurred twice, `emplace` would keep the first name, the same entry that `find`
  // returns.
  for (const SavedInput& input : all()) names.emplace(input.source(), input.name);
  return names;
}

std::unordered_set<SourceID> InputActions::cameras() const {
  std::unordered_set<SourceID> cameras;
  for (const SavedInput& input : all()) {
    if (input.kind == SavedInput::Kind::camera) cameras.insert(input.source());
  }
  return cameras;
}

InputActions::List InputActions::pictures() const {
  List pictures;
  std::copy_if(all().begin(), all().end(), std::back_inserter(pictures),
               [](const SavedInput& input) { return input.hasPicture(); });
  return pictures;
}

InputActions::List InputActions::sounds() const {
  List sounds;
  std::copy_if(all().begin(), all().end(), std::back_inserter(sounds),
               [](const SavedInput& input) { return !input.hasPicture(); });
  return sounds;
}

std::optional<SavedInput::Kind> InputActions::kind(const SourceID& id) const {
  const SavedInput* input = find(id);
  if (!input) return std::nullopt;
  return input->kind;
}

std::unordered_map<SourceID, std::string> InputActions::letters() const {
  std::unordered_map<SourceID, std::string> letters;
  std::size_t position = 0;
  for (const SavedInput& input : pictures()) {
    // The first picture has position 0 and gets A, the 26th gets Z, and the 27th has 26 % 26 = 0
    // and gets A again, so in a long list a letter does not identify one input.
    letters.emplace(input.source(), std::string(1, static_cast<char>('A' + position++ % 26)));
  }
  return letters;
}

InputActions::List InputActions::toAdd(const std::optional<StreamBase::SceneID>& scene) const {
  if (!scene) return {};
  const SceneCore::Scene* shown = runner_.controller().state().scenes.setup.scene(*scene);
  if (!shown) return {};
  const std::unordered_set<SourceID> inScene = shown->inputs();
  List offered;
  // `pictures` returns a list of its own, so moving entries out of it leaves the saved list whole.
  // The id is read before the move.
  for (SavedInput& input : pictures()) {
    if (!inScene.contains(input.source())) offered.push_back(std::move(input));
  }
  return offered;
}

std::vector<SceneCore::GraphicKind> InputActions::graphicsToAdd(
    const std::optional<StreamBase::SceneID>& scene) const {
  if (!scene) return {};
  const SceneCore::Scene* shown = runner_.controller().state().scenes.setup.scene(*scene);
  if (!shown) return {};
  std::vector<SceneCore::GraphicKind> offered;
  for (SceneCore::GraphicKind kind : {SceneCore::GraphicKind::lowerThird,
                                      SceneCore::GraphicKind::countdown,
                                      SceneCore::GraphicKind::message}) {
    // Groups are not opened here, so a countdown that sits inside a group does not count and is
    // still offered.
    const bool has = std::any_of(
        shown->layers.begin(), shown->layers.end(), [&](const SceneCore::Layer& layer) {
          const auto* graphic = layer.content.as<SceneCore::LayerContent::GraphicCase>();
          return graphic && graphic->kind == kind;
        });
    if (!has) offered.push_back(kind);
  }
  return offered;
}

// --- Into the listed scene ---------------------------------------------------------------------

void InputActions::addPicture(const SourceID& source, const StreamBase::SceneID& scene,
                              bool isCamera) {
  SceneOperation::AddPictureCase adding{source, scene, StreamBase::LayerID(Platform::newUuidText()),
                                        isCamera ? StreamBase::Fit::fill : StreamBase::Fit::fit,
                                        true};
  // Only this refusal leads to a second try, with the same layer id and `see` off. Any other
  // result ends here, and a refusal of the second try is ignored.
  if (send_(sceneEdit({adding})) != SceneCore::Refusal::tooManyPictures) return;
  adding.see = false;
  (void)send_(sceneEdit({adding}));
}

void InputActions::add(const SourceID& id, const LayerListing& to) {
  if (!to.scene()) return;
  addPicture(id, *to.scene(), cameras().contains(id));
}

void InputActions::addGraphic(SceneCore::GraphicKind kind, const LayerListing& to) {
  if (!to.scene()) return;
  (void)send_(sceneEdit(
      {SceneOperation::AddGraphicCase{kind, *to.scene(), StreamBase::LayerID(Platform::newUuidText())}}));
}

// --- Roles and saving ----------------------------------------------------------------------------

bool InputActions::refusedReadOnly() {
  // Callers ask this before `commit`, whose plain false would otherwise be reported as a failed
  // save.
  if (store_) return false;
  say_(std::string(SavedInputs::readOnlySentence));
  return true;
}

void InputActions::setRole(const SourceID& id, InputKit::InputRole role) {
  if (refusedReadOnly()) return;
  InputKit::SourceRegistry registry = runner_.engine().sources();
  registry.setRole(id, role);
  if (!commit(all(), registry)) {
    say_(std::string(saveFailedSentence));
    return;
  }
  // The restart waits for `commit`, which hands the engine the registry holding the new role. An
  // id missing from the list has no kind and takes the reconnect branch.
  if (kind(id) == SavedInput::Kind::ndi) {
    runner_.engine().remake(id);
  } else {
    runner_.engine().reconnect(id);
  }
}

bool InputActions::commit(List list, const std::optional<InputKit::SourceRegistry>& registry) {
  if (!store_) return false;
  if (registry) list = SavedInputs::remembering(std::move(list), *registry);
  // A fader move still waiting for its save goes with this one.
  const bool hadPending = !pendingLevels_.empty();
  // The merge has to come before the clear, which empties the moves it takes in.
  list = withPendingLevels(std::move(list));
  pendingLevels_.clear();
  levelSave_.cancel();
  if (!SavedInputs::save(list, *store_)) {
    // The waiting moves are already cleared but still heard, so the mix is set back to the saved
    // levels. Without such moves the mix was not ahead of the list.
    if (hadPending) runner_.controller().setSound(SavedInputs::soundPage(all()));
    return false;
  }
  saved_.set(std::move(list));
  if (registry) runner_.engine().setSources(*registry);
  // This must follow `saved_.set`, because `all()` then gives the new list.
  runner_.controller().setSound(SavedInputs::soundPage(all()));
  return true;
}

// --- Devices not in the list yet -----------------------------------------------------------------

std::vector<PluggedDevice> InputActions::plugged(const DeviceListing& devices) const {
  std::unordered_set<std::string> used;
  for (const SavedInput& input : all()) used.insert(input.deviceID);
  std::vector<PluggedDevice> plugged;
  for (InputKit::DeviceKind kind : {InputKit::DeviceKind::camera, InputKit::DeviceKind::sound}) {
    for (InputKit::DeviceInfo& device : devices.devices(kind)) {
      if (!used.contains(device.id)) plugged.push_back({std::move(device)});
    }
  }
  return plugged;
}

void InputActions::add(const PluggedDevice& device, const LayerListing& to) {
  if (refusedReadOnly()) return;
  SavedInput input = SavedInput::of(device.info, Platform::newUuidText());
  InputKit::SourceRegistry registry = runner_.engine().sources();
  // Only the local copy of the registry is changed, so a refusal or a failed save leaves the
  // engine's own as it was.
  const auto added = registry.add(input.config(), input.name, input.source(),
                                  InputKit::InputRole::camera, std::nullopt, std::nullopt, {});
  if (!added) {
    say_(added.error().sentence);
    return;
  }
  List list = all();
  list.push_back(input);
  if (!commit(std::move(list), registry)) {
    say_(std::string(newInputFailedSentence));
    return;
  }
  // Placing comes after `commit` because `add` finds cameras through the saved list; earlier, a
  // camera would be fitted instead of filling. Without a listed scene the input stays saved but
  // gets no layer.
  if (input.hasPicture()) add(input.source(), to);
}

}  // namespace Studio
