/*
 * Restores the listening preferences and the silence delay when the object is built, and stores a
 * new silence delay when one is chosen. The volume and the silence delay are checked as they are
 * read, so their observables start within the permitted values.
 */
#include "Studio/Sound/SoundActions.h"

#include <algorithm>
#include <cmath>

#include "HealthWatch/Watch/HealthWatch.h"

namespace Studio {

namespace {

// Compares exactly, so a number between two choices is refused, and so is a NaN, which equals
// nothing.
bool isSilenceChoice(double seconds) {
  const auto& choices = HealthWatch::HealthWatch::silenceChoices;
  return std::find(choices.begin(), choices.end(), seconds) != choices.end();
}

// The stored volume, kept to what the operator can set: a hand-edited 50 would otherwise play
// fifty times too loud into the headphones.
double storedVolume(SetupStore::Preferences& defaults) {
  // A missing or non-finite value gives full volume, 1, while a finite one is clamped: -0.5
  // becomes 0.
  const double stored = defaults.value<double>(SoundActions::volumeKey).value_or(1.0);
  return std::isfinite(stored) ? std::clamp(stored, 0.0, 1.0) : 1.0;
}

std::set<StreamBase::SourceID> storedLeftOut(SetupStore::Preferences& defaults) {
  std::set<StreamBase::SourceID> ids;
  for (std::string& id : defaults.value<std::vector<std::string>>(SoundActions::leftOutKey)
                             .value_or(std::vector<std::string>{})) {
    ids.insert(StreamBase::SourceID(std::move(id)));
  }
  return ids;
}

double storedSilence(SetupStore::Preferences& defaults) {
  const double stored = defaults.value<double>(SoundActions::silenceKey).value_or(0);
  // Falls back to the value a default-built health watch carries. A missing preference is judged
  // as 0 like any stored number.
  return isSilenceChoice(stored) ? stored : HealthWatch::HealthWatch{}.silenceAfter;
}

}  // namespace

// The clap check gets a callback rather than a copy of the names, so each call reads the inputs'
// names as they are then.
SoundActions::SoundActions(StreamEngine::ServiceRunner& runner, InputActions& inputs,
                           SetupStore::Preferences& defaults, Platform::MainQueue& main,
                           Say say)
    : runner_(runner),
      inputs_(inputs),
      defaults_(defaults),
      say_(std::move(say)),
      output_(defaults.value<std::string>(outputKey)),
      volume_(storedVolume(defaults)),
      leftOut_(storedLeftOut(defaults)),
      silenceAfter_(storedSilence(defaults)),
      clap_(runner, main, [&inputs] { return inputs.names(); }) {}

void SoundActions::setSilenceAfter(double seconds) {
  if (!isSilenceChoice(seconds)) return;
  silenceAfter_.set(seconds);
  (void)defaults_.setValue(std::optional<double>(seconds), silenceKey);
}

}  // namespace Studio
