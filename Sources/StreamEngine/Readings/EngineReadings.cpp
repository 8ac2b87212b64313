#include "StreamEngine/Readings/EngineReadings.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Program/ProgramController.h"
#include "StreamEngine/Readings/SeenOnLive.h"

namespace StreamEngine {

namespace {

using StreamBase::InputKey;
using StreamBase::SourceID;
using Entry = InputKit::SourceRegistry::Entry;
using Sources = std::unordered_set<SourceID>;

std::string nameOf(const std::optional<Entry>& entry, const SourceID& id) {
  return entry ? entry->name : id.rawValue;
}

EngineReadings::Picture pictureOf(const StreamEngine& engine, const InputKey& key, bool onLive) {
  const InputKit::SourceRegistry& registry = engine.sources();
  const std::optional<Entry> entry = registry.entry(key.id);
  const bool isSwitcher = entry && entry->role == InputKit::InputRole::switcher;
  // The very revision drawn: a source changed since may no longer be a camera.
  const std::optional<InputKit::InputConfig> config = registry.config(key);
  const bool isCamera =
      !isSwitcher && config && config->kind() == InputKit::InputConfig::Case::camera;
  const InputKit::ArrivalLag lag = engine.lag(key);
  // Look and black verdict under one lock, so that both belong to the same sample.
  const std::optional<InputTap::Measurement> measured = engine.tap().measurement(key);
  return {key.id,
          nameOf(entry, key.id),
          onLive,
          engine.health(key).value_or(StreamBase::InputHealth::starting()),
          isCamera,
          measured ? measured->look : std::nullopt,
          lag.frames >= 1 ? std::optional<double>(lag.p95) : std::nullopt,
          isSwitcher,
          measured ? measured->black : std::nullopt};
}

// Appends a picture for each input source the plan draws, at its first draw, the pictures
// faded from after the new ones; graphics and fallbacks are no sources viewers watch.
void addPictures(std::vector<EngineReadings::Picture>& pictures, const StreamEngine& engine,
                 const StreamBase::RenderPlan& plan, bool onLive) {
  const auto add = [&](const std::vector<StreamBase::Draw>& draws) {
    for (const StreamBase::Draw& draw : draws) {
      const InputKey* key = draw.source.input();
      if (key == nullptr) continue;
      const bool listed =
          std::any_of(pictures.begin(), pictures.end(), [&](const EngineReadings::Picture& each) {
            return each.id == key->id && each.onLive == onLive;
          });
      if (!listed) pictures.push_back(pictureOf(engine, *key, onLive));
    }
  };
  add(plan.draws);
  if (plan.transition) add(plan.transition->from);
}

// The key a sound is read under: the live mix's, the newest revision when it mixes two;
// without one, the revision the program state records.
InputKey soundKey(const SourceID& id, const StreamBase::MixPlan& mix,
                  const SceneCore::CoreState& state) {
  std::optional<InputKey> mixed;
  for (const auto& [key, gain] : mix.gains) {
    if (key.id == id && (!mixed || key.revision > mixed->revision)) mixed = key;
  }
  if (mixed) return *mixed;
  const auto revision = state.revisions.find(id);
  return {id, revision == state.revisions.end() ? 0 : revision->second};
}

bool isSeenOnLive(const std::optional<Entry>& entry, bool holding, const Sources& shown,
                  const Sources& pairedSounds) {
  if (holding || !entry) return false;
  switch (seenOnLive(entry->config().kind())) {
    case SeenOnLive::withItsCamera:
      return pairedSounds.contains(entry->id);
    case SeenOnLive::withItsPicture:
      return shown.contains(entry->id);
    case SeenOnLive::always:
      return true;
    case SeenOnLive::never:
      return false;
  }
  return false;
}

bool isMeantToBeSilent(const SceneCore::CoreState& state) {
  const auto& scene = state.live.side.composition.scene;
  if (!scene) return false;
  const SceneCore::Scene* saved = state.scenes.setup.scene(*scene);
  return saved != nullptr && saved->silentOnPurpose;
}

}  // namespace

EngineReadings EngineReadings::of(const StreamEngine& engine, const ProgramController& controller,
                                  std::optional<OutputKit::Recorder::Status> recorder,
                                  std::optional<OutputKit::StreamOutput::Status> stream,
                                  bool serviceOpen, double time) {
  // The controller's state is read on the main queue, where it alone changes it.
  const SceneCore::CoreState& state = controller.state();
  Sources onAir;
  for (const InputKey& key : state.live.onAir()) onAir.insert(key.id);

  const std::unordered_map<InputKey, SoundKit::SourceLevel> levels = engine.sound().levels();

  const EnginePlans& plans = engine.plans();
  std::vector<Picture> pictures;
  addPictures(pictures, engine, plans.live, true);
  addPictures(pictures, engine, plans.next, false);
  // What is on air is watched on Live; Next shows only what viewers do not see yet.
  std::erase_if(pictures, [&](const Picture& picture) {
    return !picture.onLive && onAir.contains(picture.id);
  });

  const bool holding = state.live.side.showsHoldingSlide();
  const InputKit::SourceRegistry& registry = engine.sources();
  Sources shown;
  Sources pairedSounds;
  if (!holding) {
    for (const Picture& picture : pictures) {
      if (!picture.onLive) continue;
      shown.insert(picture.id);
      const std::optional<Entry> entry = registry.entry(picture.id);
      if (entry && entry->pairedSound) pairedSounds.insert(*entry->pairedSound);
    }
  }

  // The sound page is ordered by its identities' text, in plain string order.
  std::vector<Sound> sounds;
  for (const auto& [id, source] : controller.sound().sources) {
    const InputKey key = soundKey(id, plans.mix, state);
    const std::optional<Entry> entry = registry.entry(id);
    const auto settings = engine.soundSettings().sources.find(id);
    const auto gain = plans.mix.gains.find(key);
    const auto level = levels.find(key);
    Sound sound{id, nameOf(entry, id),
                settings != engine.soundSettings().sources.end() && settings->second.mustBeHeard,
                gain == plans.mix.gains.end() ? 0.0F : gain->second.linear};
    if (level != levels.end()) sound.level = level->second;
    sound.seenOnLive = isSeenOnLive(entry, holding, shown, pairedSounds);
    sounds.push_back(std::move(sound));
  }

  std::vector<SoundKit::NotHeard> notHeard = engine.notHeard();
  const SoundKit::Loudness::Word loudness = engine.sound().loudness().word;
  const float programLevel = engine.sound().programLevel();
  RenderKit::RenderStats render = engine.renderer().stats();
  const Platform::ThermalState heat = engine.heatNow();

  return {time,
          std::move(recorder),
          std::move(stream),
          std::move(pictures),
          std::move(sounds),
          std::move(notHeard),
          loudness,
          programLevel,
          state.live.musicBreak.has_value(),
          isMeantToBeSilent(state),
          serviceOpen,
          std::move(render),
          heat,
          std::nullopt};
}

}  // namespace StreamEngine
