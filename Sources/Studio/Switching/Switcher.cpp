#include "Studio/Switching/Switcher.h"

#include <algorithm>
#include <cmath>

#include "Telemetry/Values/TelemetryEvent.h"

namespace Studio {

namespace {

using SceneCore::ProgramOperation;

// Within 0 and the longest fade; a length that is not a number is the longest.
double limitedFade(double seconds) {
  if (std::isnan(seconds)) return Switcher::longestFade;
  return std::max(0.0, std::min(seconds, Switcher::longestFade));
}

// A fade length stored as anything but a number (hand-edited, or by another build) is the
// usual half second until the operator chooses one.
double storedFade(SetupStore::Preferences& defaults) {
  const std::optional<double> stored = defaults.value<double>(Switcher::transitionKey);
  return stored ? limitedFade(*stored) : 0.5;
}

}  // namespace

Switcher::Switcher(StreamEngine::ProgramController& controller, Send send,
                   SetupStore::Preferences& defaults, Recorder record)
    : fadeSeconds_(storedFade(defaults)),
      controller_(controller),
      send_(std::move(send)),
      defaults_(defaults),
      record_(std::move(record)) {}

void Switcher::setTransition(double seconds) {
  fadeSeconds_.set(limitedFade(seconds));
  (void)defaults_.setValue(std::optional<double>(fadeSeconds()), transitionKey);
}

SceneCore::SceneTransition Switcher::style() const {
  const double seconds = fadeSeconds();
  return seconds > 0 ? SceneCore::SceneTransition::fade(seconds)
                     : SceneCore::SceneTransition::cut();
}

std::optional<StreamBase::SceneID> Switcher::next() const { return state().next; }

bool Switcher::holding() const { return state().live.side.holding; }

bool Switcher::musicBreakOn() const { return state().live.musicBreak.has_value(); }

bool Switcher::musicBreakOwnsHold() const {
  const auto& musicBreak = state().live.musicBreak;
  return musicBreak && musicBreak->ownsHold;
}

bool Switcher::changedSinceTaken() const { return state().liveDiffersFromSaved(); }

void Switcher::putInNext(const std::optional<StreamBase::SceneID>& scene) {
  send_({ProgramOperation::PutInNextCase{scene}});
}

void Switcher::putNumberInNext(std::int64_t number) {
  const auto& scenes = state().scenes.setup.scenes;
  const auto chosen = std::min<std::int64_t>(static_cast<std::int64_t>(scenes.size()), 9);
  if (number < 1 || number > chosen) return;
  putInNext(scenes[static_cast<std::size_t>(number - 1)].id);
}

void Switcher::take() {
  endCropEdit();
  send_({ProgramOperation::TakeCase{style()}});
  record_(Telemetry::TelemetryEvent::take(Telemetry::TelemetryEvent::TakeStyle::take));
}

void Switcher::cut() {
  endCropEdit();
  send_({ProgramOperation::CutCase{}});
  record_(Telemetry::TelemetryEvent::take(Telemetry::TelemetryEvent::TakeStyle::cut));
}

void Switcher::hold() { send_({ProgramOperation::HoldCase{style()}}); }

void Switcher::musicBreak() { send_({ProgramOperation::MusicBreakCase{style()}}); }

void Switcher::clearAll() { send_({ProgramOperation::ClearGraphicsCase{}}); }

std::string Switcher::musicBreakReturn(const std::optional<std::string>& sceneName) const {
  if (!musicBreakOwnsHold()) return "End music break";
  return "Back to " + sceneName.value_or("the scene");
}

// The crop edit on the canvas ends before the program moves on; whatever the send answers, the
// Take or Cut goes on.
void Switcher::endCropEdit() {
  const std::optional<SceneCore::CropMode>& cropping = state().scenes.cropping;
  if (!cropping) return;
  send_(sceneEdit({SceneCore::SceneOperation::CropModeCase{std::nullopt, cropping->stack, 0, 0}}));
}

}  // namespace Studio
