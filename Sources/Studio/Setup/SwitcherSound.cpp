/*
 * Moves the switcher's role to one input and settles which sounds are heard with it.
 * chooseSwitcher sets the role and looks for a free sound device that belongs to the picture's
 * device; addPairedSound registers and saves that device. If the registry answers with its mix
 * question, mixChoices_ holds the candidates until chooseMix takes one and switches the others the
 * registry names off.
 */
#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Random/Uuid.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Setup/SetupActions.h"

// The switcher's role, its own sound and the church's mix.
namespace Studio {

using StreamBase::SourceID;

void SetupActions::chooseSwitcher(const SourceID& chosen) {
  const InputActions::List pictures = inputs_.pictures();
  // One switcher at a time.
  for (const SavedInput& input : pictures) {
    // The chosen input is passed over, so picking the present switcher again does not send it
    // through the camera role.
    if (input.source() != chosen && holdsSwitcherRole(input.source())) {
      inputs_.setRole(input.source(), InputKit::InputRole::camera);
    }
  }
  inputs_.setRole(chosen, InputKit::InputRole::switcher);
  // Both belong to the previous choice and are cleared before the early returns below, which would
  // otherwise leave them standing.
  soundNote_.set(std::nullopt);
  mixChoices_.set(std::nullopt);

  const auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const SavedInput& input) {
    return input.source() == chosen;
  });
  if (picture == pictures.end()) return;
  const InputActions::List& saved = inputs_.all();
  const std::optional<InputKit::SourceEntry> entry = runner_.engine().sources().entry(chosen);
  // A pairing counts only while its sound is still among the saved inputs; otherwise the search
  // below looks for a device again.
  if (entry && entry->pairedSound &&
      std::any_of(saved.begin(), saved.end(),
                  [&](const SavedInput& input) { return input.source() == *entry->pairedSound; })) {
    return;
  }

  // A sound device some input already takes is not the switcher's to pair with.
  const std::unordered_set<std::string> used = inputs_.usedDevices();
  std::vector<InputKit::DeviceInfo> unused = catalog_.devices(InputKit::DeviceKind::sound);
  std::erase_if(unused,
                [&](const InputKit::DeviceInfo& device) { return used.contains(device.id); });
  if (const std::optional<InputKit::DeviceInfo> own =
          catalog_.pairedSound(picture->deviceID, unused)) {
    addPairedSound(SavedInput::of(*own, Platform::newUuidText()), chosen);
  } else {
    soundNote_.set(std::string(InputKit::SourceRegistry::noSound));
  }
}

void SetupActions::addPairedSound(const SavedInput& input, const SourceID& switcher) {
  if (!store_ || inputs_.isReadOnly()) {
    say_(std::string(SavedInputs::readOnlySentence));
    return;
  }
  const Sources on = soundsOn();
  // Worked on as a copy, so a refused add leaves the engine's registry as it was.
  InputKit::SourceRegistry registry = runner_.engine().sources();
  const auto added = registry.add(input.config(), input.name, input.source(),
                                  InputKit::InputRole::camera, switcher, std::nullopt, on);
  if (!added) {
    say_(added.error().sentence);
    return;
  }
  SavedInput kept = input;
  if (added->startsOff) kept.soundOff = true;
  InputActions::List list = inputs_.all();
  list.push_back(kept);
  if (!inputs_.commit(std::move(list), registry)) {
    say_(std::string(soundNotSavedSentence));
    return;
  }
  if (added->mustBeHeard) setMustBeHeard({kept.source()}, {});
  if (added->note != InputKit::SourceRegistry::mixQuestion) return;
  InputActions::List choices = inputs_.sounds();
  // Only the new sound and those already on compete. With A on, B off and C just added, the
  // choices are A and C.
  std::erase_if(choices, [&](const SavedInput& sound) {
    return sound.source() != kept.source() && !on.contains(sound.source());
  });
  mixChoices_.set(std::move(choices));
}

void SetupActions::chooseMix(const SourceID& chosen) {
  Sources on = soundsOn();
  // The chosen sound may be off at this point, so it is added before the registry works out the
  // mix.
  on.insert(chosen);
  const InputKit::SourceRegistry::Mix mix = runner_.engine().sources().chooseMix(chosen, on);
  std::map<SourceID, bool> sounds{{mix.on, true}};
  // emplace keeps an existing entry, so the sound switched on above stays on even if it were also
  // listed as off.
  for (const SourceID& off : mix.off) sounds.emplace(off, false);
  inputs_.setSounds(sounds);
  setMustBeHeard({mix.on}, mix.off);
  mixChoices_.set(std::nullopt);
}

void SetupActions::setMustBeHeard(const Sources& on, const Sources& off) {
  SoundKit::SoundSettings settings = runner_.engine().soundSettings();
  for (const SourceID& id : on) {
    // try_emplace adds an entry only for a source that has none; one with settings keeps them and
    // changes just this mark.
    settings.sources.try_emplace(id, 0, false, false, false).first->second.mustBeHeard = true;
  }
  for (const SourceID& id : off) {
    // A source without settings has no mark to clear, so no entry is made for it.
    const auto found = settings.sources.find(id);
    if (found != settings.sources.end()) found->second.mustBeHeard = false;
  }
  runner_.setSoundSettings(std::move(settings));
}

SetupActions::Sources SetupActions::soundsOn() const {
  Sources on;
  for (const auto& [id, source] : runner_.controller().sound().sources) {
    if (source.kind == SceneCore::SoundPage::Kind::device && source.on) on.insert(id);
  }
  return on;
}

}  // namespace Studio
