/*
 * Applies the operator's changes to the saved inputs. Most edits work on copies of the saved list,
 * and of the engine's registry where names or membership change, and hand them to commit; dropping
 * the copies is all it takes to abandon an edit. Settings that alter how an input runs go through
 * change, which asks the runner first and saves second. Levels are heard at once but saved after a
 * delay, waiting in pendingLevels_ meanwhile. Work that needs a file looked at leaves the main
 * queue and returns to it before touching the catalogue.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "InputKit/Contract/FileConfig.h"
#include "Platform/Random/Uuid.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/PictureFiles.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Inputs/WebAddress.h"
#include "Studio/Layers/LayerItems.h"

// The edits of the catalogue after it was loaded: adding, renaming and removing inputs and
// changing their settings, each keeping the saved list, the engine's registry, the running
// engine and the scenes in step.
namespace Studio {

using SceneCore::ProgramOperation;
using SceneCore::SceneOperation;
using StreamBase::SourceID;

// --- Adding ------------------------------------------------------------------------------------

tl::expected<SourceID, InputActions::Refused> InputActions::add(
    const InputKit::InputConfig& config, const std::string& name,
    const std::unordered_set<StreamBase::SceneID>& scenes) {
  using Failure = tl::unexpected<Refused>;
  if (!store_) return Failure({std::string(SavedInputs::readOnlySentence)});
  // A device can be added once only. Inputs without a device identity, for which this is empty,
  // are not compared.
  if (const std::optional<std::string> device = config.deviceID()) {
    for (const SavedInput& input : all()) {
      if (input.deviceID == *device) return Failure({input.name + " is already added."});
    }
  }
  // A name of nothing but white space falls back to the configuration's own name; any other is
  // used as typed.
  const std::string given =
      SceneCore::trimmedOfWhiteSpace(name).empty() ? config.name() : name;
  SavedInput input = SavedInput::of(config, given, Platform::newUuidText());

  // This is a copy, so a refusal below leaves the engine's registry as it was.
  InputKit::SourceRegistry registry = runner_.engine().sources();
  InputKit::SourceRegistry::Sources soundOn;
  for (const auto& [id, sound] : runner_.controller().sound().sources) {
    if (sound.on) soundOn.insert(id);
  }
  const auto added = registry.add(config, given, input.source(), InputKit::InputRole::camera,
                                  std::nullopt, std::nullopt, soundOn);
  if (!added) return Failure({added.error().sentence});
  // The registry may decide that the new input starts silent; the saved entry has to record that
  // before it joins the list.
  if (added->startsOff) input.soundOff = true;

  List list = all();
  list.push_back(input);
  // Saving comes before any layer is made, so a failed save leaves no scene showing an input that
  // is not in the list.
  if (!commit(std::move(list), registry)) return Failure({std::string(saveFailedSentence)});
  if (input.hasPicture()) {
    // In the show's order, whatever the order of the set.
    std::vector<StreamBase::SceneID> shown;
    for (const SceneCore::Scene& scene : runner_.controller().state().scenes.setup.scenes) {
      if (scenes.contains(scene.id)) shown.push_back(scene.id);
    }
    for (const StreamBase::SceneID& scene : shown) {
      addPicture(input.source(), scene, input.kind == SavedInput::Kind::camera);
    }
  }
  say_(added->note);
  return input.source();
}

std::optional<std::string> InputActions::addSource(
    const InputKit::InputConfig& config, const std::string& name,
    const std::unordered_set<StreamBase::SceneID>& scenes) {
  // The result is turned round for callers that need no id: none means added, a sentence means
  // refused.
  const auto added = add(config, name, scenes);
  if (added) return std::nullopt;
  return added.error().sentence;
}

void InputActions::config(const Platform::Url& file, Platform::TaskQueue& probes,
                          Platform::MainQueue& main,
                          std::function<void(InputKit::InputConfig)> done) {
  // Both ways answer through the main queue, so done never runs inside this call, even for a
  // picture, which needs no probing.
  if (isPictureFile(file)) {
    main.async([file, done = std::move(done)] { done(InputKit::InputConfig::image(file)); });
    return;
  }
  // The main queue is held by reference and must outlive the work waiting on the probes queue. The
  // lambda is mutable so that done can be moved on instead of copied.
  probes.async([file, &main, done = std::move(done)]() mutable {
    InputKit::InputConfig made = InputKit::FileConfig::standard(file);
    main.async([made = std::move(made), done = std::move(done)] { done(made); });
  });
}

void InputActions::useInScene(const Platform::Url& file, const std::string& name,
                              const StreamBase::SceneID& scene, Done done) {
  config(file, probes_, main_,
         [this, alive = std::weak_ptr<bool>(alive_), name, scene,
          done = std::move(done)](InputKit::InputConfig made) {
           // The studio's object may be gone when the answer arrives. The weak pointer tells this
           // before any member is used, and in that case done is not called.
           if (alive.expired()) return;
           const auto added = add(made, name, {scene});
           done(added ? std::nullopt : std::optional<std::string>(added.error().sentence));
         });
}

void InputActions::showNext(const Platform::Url& file, const std::string& name, Done done) {
  // Next is read now and carried along, because the operator may change it while the file is being
  // looked at.
  const std::optional<StreamBase::SceneID> next = runner_.controller().state().next;
  if (!next) {
    done(std::string(noNextSentence));
    return;
  }
  config(file, probes_, main_,
         [this, alive = std::weak_ptr<bool>(alive_), name, scene = *next,
          done = std::move(done)](InputKit::InputConfig made) {
           if (alive.expired()) return;
           // No scenes are named here, so this call makes no layer; the picture is placed
           // separately below, once the listing is known.
           const auto added = add(made, name, {});
           if (!added) {
             done(added.error().sentence);
             return;
           }
           // The scene that was in Next when asked, shown as the list would show it now.
           const LayerListing listed = LayerItems::listing(runner_.controller().state(), true);
           add(*added, listed == LayerListing::live(scene) ? listed : LayerListing::next(scene));
           done(std::nullopt);
         });
}

// --- The two paths of an edit ----------------------------------------------------------------------

void InputActions::edit(const SourceID& id,
                        const std::optional<InputKit::SourceRegistry>& registry,
                        const Change& change) {
  if (refusedReadOnly()) return;
  List list = all();
  // The search and the change work on a copy of the list, which counts only once commit accepts
  // it. An id that is not in the list is passed over silently.
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const SavedInput& input) { return input.source() == id; });
  if (found == list.end()) return;
  change(*found);
  if (!commit(std::move(list), registry)) say_(std::string(saveFailedSentence));
}

// The change is run twice, first on a trial copy whose configuration the runner may refuse, then
// by edit on the list to be saved. It must therefore give the same result each time. None is
// returned for success and also for an unknown id.
std::optional<std::string> InputActions::change(const SourceID& id, const Change& change) {
  if (refusedReadOnly()) return std::string(SavedInputs::readOnlySentence);
  const SavedInput* found = find(id);
  if (!found) return std::nullopt;
  SavedInput changed = *found;
  change(changed);
  if (const auto refusal = runner_.change(id, changed.config())) {
    say_(refusal->sentence);
    return refusal->sentence;
  }
  // The engine keeps the new revision even when the save fails: what is on air is not undone.
  edit(id, std::nullopt, change);
  return std::nullopt;
}

// --- Edits -----------------------------------------------------------------------------------------

void InputActions::rename(const SourceID& id, const std::string& name) {
  // Surrounding white space is dropped, and a name with nothing left is ignored, so the old name
  // stays. The registry copy and the saved entry get the same trimmed text.
  const std::string trimmed = SceneCore::trimmedOfWhiteSpace(name);
  if (trimmed.empty()) return;
  InputKit::SourceRegistry registry = runner_.engine().sources();
  registry.rename(id, trimmed);
  edit(id, registry, [&](SavedInput& input) { input.name = trimmed; });
}

void InputActions::removeSource(const SourceID& id) {
  if (refusedReadOnly()) return;
  InputKit::SourceRegistry registry = runner_.engine().sources();
  // The registry reports everything that goes, which can be more than the one id asked for; the
  // list, the engine and the layers below all follow this answer.
  const std::vector<SourceID> removed = registry.remove(id);
  const auto isRemoved = [&](const SourceID& source) {
    return std::find(removed.begin(), removed.end(), source) != removed.end();
  };
  List kept;
  std::copy_if(all().begin(), all().end(), std::back_inserter(kept),
               [&](const SavedInput& input) { return !isRemoved(input.source()); });
  // The save decides. If it fails, neither the engine nor the scenes have been told anything yet.
  if (!commit(std::move(kept), registry)) {
    say_(std::string(saveFailedSentence));
    return;
  }
  for (const SourceID& source : removed) {
    (void)send_({ProgramOperation::InputRemovedCase{source}});
  }
  // The layers are gathered first and removed afterwards, because sending an edit can change the
  // very scenes these loops are walking through.
  std::vector<SceneOperation::RemoveCase> layers;
  for (const SceneCore::Scene& scene : runner_.controller().state().scenes.setup.scenes) {
    for (const SceneCore::Layer& layer : scene.layers) {
      const auto* picture = layer.content.as<SceneCore::LayerContent::PictureCase>();
      if (picture && isRemoved(picture->source)) {
        layers.push_back({layer.id, SceneCore::StackID::scene(scene.id)});
      }
    }
  }
  for (SceneOperation::RemoveCase& layer : layers) (void)send_(sceneEdit({std::move(layer)}));
}

std::optional<std::string> InputActions::setLoops(const SourceID& id, bool loops) {
  return change(id, [&](SavedInput& input) { input.loops = loops; });
}

void InputActions::setPlaysHere(const SourceID& id, bool playsHere) {
  (void)change(id, [&](SavedInput& input) { input.playsHere = playsHere; });
}

std::optional<std::string> InputActions::setPageDevice(const SourceID& id,
                                                       InputKit::PageDevice device) {
  if (kind(id) != SavedInput::Kind::webPage) return std::nullopt;
  return change(id, [&](SavedInput& input) {
    // A computer is stored as no value, which pageDevice reads back as a computer.
    input.pageDevice = device == InputKit::PageDevice::computer
                           ? std::nullopt
                           : std::optional<InputKit::PageDevice>(device);
  });
}

std::optional<std::string> InputActions::changeFile(const SourceID& id,
                                                    const Platform::Url& file) {
  const SavedInput* found = find(id);
  // Only an input with a single path can have it swapped: a file, or pages that are not made from
  // a list of pictures. For the others nothing changes and no refusal is returned.
  const bool onePath = found && (found->kind == SavedInput::Kind::file ||
                                 (found->kind == SavedInput::Kind::pages && !found->pictures));
  if (!onePath) return std::nullopt;
  return change(id, [&](SavedInput& input) { input.url = file; });
}

std::optional<std::string> InputActions::changeAddress(const SourceID& id,
                                                       const std::string& typed) {
  // The text is judged before the kind of input, so a bad address gets its sentence whatever the
  // id stands for.
  const std::optional<Platform::Url> address = webAddress(typed);
  if (!address) return std::string(badAddressSentence);
  if (kind(id) != SavedInput::Kind::webPage) return std::nullopt;
  return change(id, [&](SavedInput& input) { input.url = *address; });
}

void InputActions::setSound(const SourceID& id, bool on) { setSounds({{id, on}}); }

// All the switches are saved in one commit, so they succeed or fail together. Inputs the map does
// not name keep their setting.
void InputActions::setSounds(const std::map<SourceID, bool>& on) {
  if (refusedReadOnly()) return;
  List list = all();
  for (SavedInput& input : list) {
    const auto found = on.find(input.source());
    if (found == on.end()) continue;
    // On is stored as no value rather than as false, matching soundOn, which takes a missing value
    // as on.
    input.soundOff = found->second ? std::nullopt : std::optional<bool>(true);
  }
  if (!commit(std::move(list), std::nullopt)) say_(std::string(saveFailedSentence));
}

void InputActions::setLevel(const SourceID& id, double level) {
  // Clamping would let a NaN through, so values that are not finite are turned away first.
  if (!std::isfinite(level)) return;
  if (refusedReadOnly() || !find(id)) return;
  // This must be read before the new level goes in, since afterwards the map is never empty. Only
  // the first waiting level starts the timer; later ones join the same save without restarting it.
  const bool scheduled = !pendingLevels_.empty();
  // The level stays between 0 and 2, so 3.5 becomes 2. A newer level for the same input replaces
  // the waiting one.
  pendingLevels_[id] = std::clamp(level, 0.0, 2.0);
  // The controller gets the waiting levels right away, laid over the saved list, so the operator
  // does not wait for the save to hear a change.
  runner_.controller().setSound(SavedInputs::soundPage(withPendingLevels(all())));
  if (scheduled) return;
  levelSave_ = main_.after(levelDebounce, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) saveLevels();
  });
}

void InputActions::saveLevels() {
  if (pendingLevels_.empty()) return;
  if (!commit(all(), std::nullopt)) say_(std::string(saveFailedSentence));
}

// The list is taken by value, so the waiting levels are written into the caller's copy and not
// into the catalogue.
InputActions::List InputActions::withPendingLevels(List list) const {
  for (SavedInput& input : list) {
    const auto found = pendingLevels_.find(input.source());
    if (found != pendingLevels_.end()) input.level = found->second;
  }
  return list;
}

// No picture means that the pairing is undone. This is saved through edit alone, without asking
// the runner for a new configuration.
void InputActions::pair(const SourceID& sound, const std::optional<SourceID>& picture) {
  edit(sound, std::nullopt, [&](SavedInput& input) { input.lipSyncWith = picture; });
}

// --- Questions about one input ------------------------------------------------------------------------

InputKit::PageDevice InputActions::pageDevice(const SourceID& id) const {
  const SavedInput* found = find(id);
  return found && found->pageDevice ? *found->pageDevice : InputKit::PageDevice::computer;
}

std::optional<SourceID> InputActions::pairedPicture(const SourceID& id) const {
  const SavedInput* found = find(id);
  return found ? found->lipSyncWith : std::nullopt;
}

bool InputActions::hasSound(const SourceID& id) const {
  const SavedInput* found = find(id);
  return found && found->soundKind().has_value();
}

bool InputActions::soundOn(const SourceID& id) const {
  const SavedInput* found = find(id);
  // Sound counts as on unless it was expressly switched off, and so also for an id that is not in
  // the list.
  return !(found && found->soundOff == true);
}

// A level still waiting to be saved wins over the saved one, so a control reads back what was just
// set. With neither, the level is 1.
double InputActions::level(const SourceID& id) const {
  if (const auto pending = pendingLevels_.find(id); pending != pendingLevels_.end()) {
    return pending->second;
  }
  const SavedInput* found = find(id);
  return found ? found->level.value_or(1) : 1;
}

}  // namespace Studio
