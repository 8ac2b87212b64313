/*
 * Turns one reading of the live stream into the alarms to show. Each call with a live stream adds
 * a sample of the encoded and dropped picture counts to sent_ and compares the newest counts with
 * the oldest sample kept, so the slow-internet alarm depends on earlier calls and on a `now` that
 * moves forward. A reading without a live stream empties that history, so a later stream starts
 * afresh.
 */
#include <algorithm>
#include <string>

#include "HealthWatch/Watch/HealthWatch.h"
#include "SupportKit/Words.h"

namespace HealthWatch {

std::vector<Alarm> HealthWatch::stream(const Readings& readings, double now) {
  if (!readings.stream || !readings.stream->live) {
    sent_.clear();
    return {};
  }
  const OutputKit::StreamStatus& output = *readings.stream;
  const bool recordingNow =
      readings.recorder && readings.recorder->phase == OutputKit::Recorder::Phase::recording;

  // Old samples go first and the new one is added last, so the front is the oldest still inside
  // the window. When the new sample is the only one, it is its own base: both increases are 0 and
  // nothing counts as slow.
  std::erase_if(sent_, [&](const Sent& entry) { return entry.time < now - slowInternetFor; });
  Sent entry{now, output.encodedPictures, {}};
  for (const OutputKit::DestinationStatus& d : output.destinations)
    entry.dropped.try_emplace(d.id, d.droppedPictures);
  sent_.push_back(std::move(entry));
  const Sent& base = sent_.front();
  const double encodedIncrease = static_cast<double>(output.encodedPictures - base.encoded);

  std::vector<Alarm> made;
  std::vector<std::string> lost;
  std::vector<std::string> slow;
  using State = OutputKit::OutputState::Case;
  for (const OutputKit::DestinationStatus& d : output.destinations) {
    const State state = d.state.kind();
    if (state == State::reconnecting || (state == State::starting && d.sentence)) {
      lost.push_back(d.name);
    } else if (state == State::failed) {
      made.emplace_back(AlarmID::streamFailed(d.id), AlarmLevel::fix, d.state.sentence(),
                        std::nullopt, std::nullopt);
    } else if (state == State::endedByPlatform) {
      made.emplace_back(AlarmID::platformEnded(d.id), AlarmLevel::fix,
                        d.name + " has stopped showing your stream. Start a new one." +
                            (recordingNow ? " Your recording is safe." : ""),
                        Proposal::startNewStream(d.id), std::nullopt);
    } else {
      // A destination absent from the base sample is measured against its own present count,
      // giving 0, so one that joined later is not blamed for everything it dropped before.
      const auto earlier = base.dropped.find(d.id);
      const std::int64_t droppedIncrease =
          d.droppedPictures - (earlier == base.dropped.end() ? d.droppedPictures : earlier->second);
      if (droppedIncrease >= 1 &&
          static_cast<double>(droppedIncrease) > slowInternetShare * std::max(1.0, encodedIncrease))
        slow.push_back(d.name);
    }
  }
  // Both branches use the same alarm id, so at most one of them is made: a lost connection hides a
  // slow one.
  if (!lost.empty()) {
    made.emplace_back(AlarmID::internet(), AlarmLevel::look,
                      "Lost the connection to " + SupportKit::Words::list(lost) +
                          ". Still trying." + (recordingNow ? " Your recording is running." : ""),
                      std::nullopt, std::nullopt);
  } else if (!slow.empty()) {
    made.emplace_back(AlarmID::internet(), AlarmLevel::look,
                      "The internet is too slow for " + SupportKit::Words::list(slow) +
                          ", so viewers may see the picture stutter." +
                          (recordingNow ? " Your recording is fine." : ""),
                      std::nullopt, std::nullopt);
  }
  if (output.encoderProblem) {
    made.emplace_back(AlarmID::encoder(), AlarmLevel::look, *output.encoderProblem, std::nullopt,
                      std::nullopt);
  }
  return made;
}

}  // namespace HealthWatch
