/*
 * Reads and changes the sound settings, answers the meters, and links the clap check to them. The
 * engine's settings are never edited in place: a setter copies them, alters the copy and hands it
 * whole to the runner. Settings of one source all go through `change`, which lets the engine's
 * sound refuse the result first; the master gain goes straight to the runner. The clap check uses
 * the same path, its proposed delay being set through `setDelay`.
 */
#include <algorithm>
#include <cmath>

#include "Studio/Sound/SoundActions.h"
#include "Studio/Sound/SoundLine.h"

// The church's sound settings as the operator changes them, the meters, and the clap check's
// two sources and delay.
namespace Studio {

using SoundKit::SoundSettings;
using StreamBase::SourceID;

std::optional<SoundSettings::Source> SoundActions::settings(const SourceID& id) const {
  const auto& sources = engine().soundSettings().sources;
  const auto found = sources.find(id);
  if (found == sources.end()) return std::nullopt;
  return found->second;
}

StreamBase::Gain SoundActions::master() const { return engine().soundSettings().master; }

void SoundActions::setMaster(double gain) {
  // Clamping would let a NaN through, since its comparisons are all false. An infinite gain is
  // ignored too, not taken as the loudest.
  if (!std::isfinite(gain)) return;
  SoundSettings changed = engine().soundSettings();
  changed.master = StreamBase::Gain(static_cast<float>(std::clamp(gain, 0.0, loudestMaster)));
  runner_.setSoundSettings(std::move(changed));
}

void SoundActions::change(const SourceID& id, const Change& change) {
  SoundSettings changed = engine().soundSettings();
  // A source with no entry yet starts from this default one, which is stored along with its first
  // change.
  SoundSettings::Source entry =
      settings(id).value_or(SoundSettings::Source(0, false, false, false));
  change(entry);
  changed.sources.insert_or_assign(id, entry);
  // Only the source changed is judged: another's delay that cannot be kept now (its sound has
  // stopped coming in) must not stop the operator from changing this one.
  const SoundSettings judged{changed.master, {{id, entry}}};
  // A refusal leaves before the runner is given the copy, so the settings in force stay as they
  // were.
  if (const std::optional<std::string> refusal = engine().sound().refusal(judged)) {
    say_(refusal);
    return;
  }
  runner_.setSoundSettings(std::move(changed));
  say_(std::nullopt);
}

void SoundActions::setDelay(const SourceID& id, int milliseconds) {
  const int delay = std::clamp(milliseconds, shortestDelayMs, longestDelayMs);
  change(id, [delay](SoundSettings::Source& entry) { entry.delayMs = delay; });
}

void SoundActions::setEvensOutVolume(const SourceID& id, bool on) {
  change(id, [on](SoundSettings::Source& entry) { entry.evensOutVolume = on; });
}

void SoundActions::setCutsBackgroundNoise(const SourceID& id, bool on) {
  change(id, [on](SoundSettings::Source& entry) { entry.cutsBackgroundNoise = on; });
}

void SoundActions::setMustBeHeard(const SourceID& id, bool on) {
  change(id, [on](SoundSettings::Source& entry) { entry.mustBeHeard = on; });
}

std::optional<float> SoundActions::meter(const SourceID& id) const {
  return SoundLines::level(engine().sound().levels(), id);
}

float SoundActions::masterMeter() const { return engine().sound().programLevel(); }

std::optional<SoundActions::ClapPair> SoundActions::clapPair(const SourceID& id) const {
  const InputActions::List sounds = inputs_.sounds();
  // Whether `id` is a sound decides which half of the pair is looked for; the sound comes first in
  // the result either way.
  const bool isSound = std::any_of(sounds.begin(), sounds.end(),
                                   [&](const SavedInput& input) { return input.source() == id; });
  if (isSound) {
    // The picture paired with this sound wins; without one, the first camera in the list of inputs
    // is taken.
    std::optional<SourceID> picture = inputs_.pairedPicture(id);
    if (!picture) {
      for (const SavedInput& input : inputs_.all()) {
        if (input.kind == SavedInput::Kind::camera) {
          picture = input.source();
          break;
        }
      }
    }
    if (!picture) return std::nullopt;
    return ClapPair{id, *picture};
  }
  // For a picture, the sound is looked for in falling order of certainty: an input set to lip-sync
  // with it, the engine's own paired sound, the first sound that must be heard, then the first
  // sound. With sounds A and B, unpaired and only B marked as must be heard, B is chosen; with
  // neither marked, A.
  for (const SavedInput& input : inputs_.all()) {
    if (input.lipSyncWith == id) return ClapPair{input.source(), id};
  }
  if (const std::optional<InputKit::SourceEntry> entry = engine().sources().entry(id)) {
    if (entry->pairedSound) return ClapPair{*entry->pairedSound, id};
  }
  // `front` below needs a list that is not empty.
  if (sounds.empty()) return std::nullopt;
  for (const SavedInput& input : sounds) {
    const std::optional<SoundSettings::Source> own = settings(input.source());
    if (own && own->mustBeHeard) return ClapPair{input.source(), id};
  }
  return ClapPair{sounds.front().source(), id};
}

void SoundActions::applyClap() {
  const std::optional<ClapCheck::Proposal> proposal = clap_.proposal();
  if (!proposal) return;
  // The proposal is held here by value, so cancelling the check afterwards cannot disturb it. The
  // delay meets the same limits and refusal as one set by hand.
  setDelay(proposal->sound, proposal->delayMs);
  clap_.cancel();
}

}  // namespace Studio
