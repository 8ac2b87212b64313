// What the engine is given of the catalogue, and the catalogue a first run starts with.
#include <unordered_map>

#include "Platform/Random/Uuid.h"
#include "Studio/Inputs/SavedInputs.h"

namespace Studio {

InputKit::SourceRegistry SavedInputs::registry(const List& list) {
  InputKit::SourceRegistry registry;
  // Filled while the sources are added and applied once at the end, so that a pairing may name a
  // source that comes later in the list.
  std::unordered_map<StreamBase::SourceID, InputKit::SavedSource> saved;
  for (const SavedInput& record : list) {
    // A record whose device an earlier one uses stays in the list without a source.
    (void)registry.add(record.config(), record.name, record.source(), InputKit::InputRole::camera,
                       std::nullopt, std::nullopt, {});
    // Kept even when the add above was refused; for a repeated id, the first record's entry stays.
    if (record.who) saved.try_emplace(record.source(), *record.who);
  }
  registry.restore(saved);
  return registry;
}

SavedInputs::List SavedInputs::remembering(List list, const InputKit::SourceRegistry& registry) {
  // The same defaults `registry` adds its sources with, so a source nobody changed stores no
  // `who`.
  const InputKit::SavedSource standard{InputKit::InputRole::camera, std::nullopt, std::nullopt};
  const auto identities = registry.identities();
  for (SavedInput& record : list) {
    const auto found = identities.find(record.source());
    if (found != identities.end() && found->second != standard) {
      record.who = found->second;
    } else {
      // Clears what an earlier save may have left, so a source set back to the defaults does not
      // get its old role again at the next load.
      record.who.reset();
    }
  }
  return list;
}

SceneCore::SoundPage SavedInputs::soundPage(const List& list) {
  SceneCore::SoundPage page;
  for (const SavedInput& record : list) {
    const auto heardAs = record.soundKind();
    if (!heardAs) continue;
    // The first record with an id wins. With `soundOff` true and no level, the entry is off at
    // level 1, so switching it on plays it unchanged.
    page.sources.try_emplace(record.source(),
                             SceneCore::SoundPage::Source{.kind = *heardAs,
                                                          .on = !record.soundOff.value_or(false),
                                                          .level = record.level.value_or(1)});
  }
  return page;
}

SavedInputs::List SavedInputs::starting(const DeviceListing& devices) {
  List list;
  // The order here is the order of the list: camera first, then sound.
  for (const InputKit::DeviceKind deviceKind :
       {InputKit::DeviceKind::camera, InputKit::DeviceKind::sound}) {
    const std::vector<InputKit::DeviceInfo> present = devices.devices(deviceKind);
    // front() needs a non-empty list; a kind without devices adds nothing.
    if (!present.empty()) list.push_back(SavedInput::of(present.front(), Platform::newUuidText()));
  }
  return list;
}

}  // namespace Studio
