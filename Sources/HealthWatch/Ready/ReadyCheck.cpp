/*
 * Turns facts about readiness into a state and a sentence for the operator. The rules keep nothing
 * between calls and do not depend on one another. Each one tests the case that rules out the rest
 * first and returns, so the lines after it can rely on what was excluded.
 */
#include "HealthWatch/Ready/ReadyCheck.h"

#include <cmath>

#include "OutputKit/Recorder/RecordingPlan.h"

namespace HealthWatch {

ReadyCheck ReadyCheck::destination(const std::string& name,
                                   const std::optional<OutputKit::ProbeAnswer>& probe) {
  // Returning here keeps the dereferences of `probe` below valid.
  if (!probe) return {HealthState::look, name + " has not been tested. Press Test connect."};
  const OutputKit::ProbeResult result = probe->result;
  const HealthState state = result == OutputKit::ProbeResult::ready  ? HealthState::good
                            : result == OutputKit::ProbeResult::live ? HealthState::look
                                                                     : HealthState::fix;
  return {state, probe->sentence(name)};
}

ReadyCheck ReadyCheck::heard(const SoundReading& sound) {
  if (!sound.connected) {
    return {HealthState::fix,
            sound.name + " is not connected. Check its cable and that it is switched on."};
  }
  if (sound.heardSpeech) return {HealthState::good, sound.name + " has heard speech."};
  return {HealthState::look, "Say a few words into " + sound.name + " to check it."};
}

ReadyCheck ReadyCheck::switcherPicture(const PictureReading& picture) {
  if (picture.health.kind() != StreamBase::InputHealth::Case::receiving) {
    return {HealthState::fix,
            "Switcher picture: not coming in. Check its cable and that it is switched on."};
  }
  if (picture.isBlack.value_or(false)) {
    return {HealthState::look, "Switcher picture: black. Check Fade to Black on the switcher."};
  }
  return {HealthState::good, "Switcher picture: showing."};
}

ReadyCheck ReadyCheck::disk(std::optional<double> roomSeconds) {
  // A count that is not finite has no whole number of minutes to word.
  if (!roomSeconds || !std::isfinite(*roomSeconds)) {
    return {HealthState::fix,
            "The recording disk cannot be read. Plug it in or choose another folder."};
  }
  // The room is worded before the limits are tested, so the three answers open alike: 59 seconds
  // is `fix`, 60 to 899 is `look`, 900 is `good`. A negative count is finite, so it passes the
  // test above and ends as `fix`.
  const std::string room = OutputKit::RecordingPlan::room(*roomSeconds) + " of recording.";
  if (*roomSeconds < 60)
    return {HealthState::fix, room + " Free some space or choose another folder."};
  if (*roomSeconds < 900) return {HealthState::look, room + " Free some space before the service."};
  return {HealthState::good, room};
}

}  // namespace HealthWatch
