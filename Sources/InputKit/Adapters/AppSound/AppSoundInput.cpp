/*
 * Keeps a tap on one application's sound in step with its processes and reports the result as the
 * input's health. A check lists the processes, makes or drops the tap, sees whether the tap's
 * count of heard sound has moved, and hands that to watch_, whose state picks the message. The
 * tap, the last count and watch_ carry over from one check to the next, and reset clears all
 * three.
 */
#include "InputKit/Adapters/AppSound/AppSoundInput.h"

#include <utility>
#include <variant>

#include "Platform/Base/Precondition.h"

namespace InputKit {

using StreamBase::InputHealth;

namespace {

// Linux asks no permission to hear another program's sound, so a tap that hears only silence
// is a silent application, never a refusal.
constexpr bool recordingAllowed = true;

}  // namespace

std::shared_ptr<AppSoundInput> AppSoundInput::make(const StreamBase::InputKey& key,
                                                   AppSoundConfig app,
                                                   std::shared_ptr<ProcessSoundSystem> system,
                                                   std::shared_ptr<SoundKit::SoundEngine> engine,
                                                   std::optional<double> poll, Uptime uptime) {
  TESSARY_PRECONDITION(system && engine, "an app sound input has a sound system and an engine");
  return std::shared_ptr<AppSoundInput>(new AppSoundInput(
      key, std::move(app), std::move(system), std::move(engine), poll, std::move(uptime)));
}

AppSoundInput::AppSoundInput(const StreamBase::InputKey& key, AppSoundConfig app,
                             std::shared_ptr<ProcessSoundSystem> system,
                             std::shared_ptr<SoundKit::SoundEngine> engine,
                             std::optional<double> poll, Uptime uptime)
    : PolledInput(key, "appsound", Platform::QualityOfService::userInitiated, poll,
                  std::move(uptime)),
      app_(std::move(app)),
      system_(std::move(system)),
      engine_(std::move(engine)) {}

StreamBase::InputTraits AppSoundInput::traits() const {
  StreamBase::InputTraits traits{};
  traits.audio = true;
  return traits;
}

void AppSoundInput::reset() {
  untap();
  watch_ = AppSoundRules::Watch();
}

// The new tap is made before the old one is stopped. When making it fails, the old tap stays in
// tap_ with its old process list, so the next check finds the lists different and tries again.
bool AppSoundInput::retap(const std::vector<std::uint32_t>& processes) {
  auto made = system_->tap(processes, !app_.playsHere, "sound", key(), engine_);
  if (!made) {
    tell(InputHealth::failed(
        std::holds_alternative<ProcessTapUnavailable>(made.error())
            ? "App sound needs a sound server that can take one app's sound."
            : app_.appName + "'s sound could not be taken. It is tried again by itself."));
    return false;
  }
  if (tap_) tap_->tapping->stop();
  tap_.reset();
  // The last count belonged to the old tap and must not be compared with the new tap's count.
  heard_ = 0;
  if (!(*made)->start()) {
    tell(InputHealth::failed(app_.appName +
                             "'s sound could not be taken. It is tried again by itself."));
    return false;
  }
  tap_ = Tap{processes, std::move(*made)};
  return true;
}

void AppSoundInput::untap() {
  if (!tap_) return;
  tap_->tapping->stop();
  engine_->remove(key());
  tap_.reset();
  heard_ = 0;
}

void AppSoundInput::check(double at) {
  const std::vector<std::uint32_t> processes = system_->processes(app_.bundleID);
  // The lists are compared element by element, so a changed order also makes a new tap. A failed
  // retap returns before watch_ is updated, so the failure just told is not replaced in the same
  // check.
  if (!processes.empty() && (!tap_ || tap_->processes != processes) && !retap(processes)) return;
  if (processes.empty()) untap();
  bool moved = false;
  if (tap_) {
    const std::int64_t count = tap_->tapping->heard().now();
    // Only a change matters, not the size of the count: readings of 0, 4800 and 4800 give moved as
    // false, true and false.
    moved = count != heard_;
    heard_ = count;
  }
  const bool playing = !processes.empty() && system_->isPlaying(processes);
  // Watch only asks whether the peak is above 0, so 1 stands for any sound since the last check.
  switch (watch_.update(!processes.empty(), playing, moved ? 1.0f : 0.0f, recordingAllowed, at)) {
    case AppSoundRules::State::notRunning:
      tell(InputHealth::noSignal(app_.appName +
                                 " is not playing on this computer. Its sound comes in by itself "
                                 "when it plays."));
      break;
    case AppSoundRules::State::waiting:
    // An application that is quiet or between sounds is still a working input, so these states all
    // count as receiving.
    case AppSoundRules::State::silent:
    case AppSoundRules::State::sending:
      tell(InputHealth::receiving());
      break;
    case AppSoundRules::State::permissionDenied:
      tell(InputHealth::failed("Linux did not allow Tessary to hear " + app_.appName +
                               ". Allow it in the system settings › Privacy & Security › Screen "
                               "& System Audio Recording."));
      break;
  }
}

}  // namespace InputKit
