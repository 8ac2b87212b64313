#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Stream/DestinationStatus.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// The published state of a stream output, which the stream output names
// `StreamOutput::Status`: whether it is live, one row per destination, and its encoders'
// counts. A new status is the one of an output that has not started.
struct StreamStatus {
  // A start succeeded and no stop followed.
  bool live = false;
  // One per destination, in the order the start was given them.
  std::vector<DestinationStatus> destinations;
  // Whether the encoder made last runs on the video chip; absent before the first encoder.
  std::optional<bool> usesHardwareEncoder;
  // A sentence for the operator about the picture encoder.
  std::optional<std::string> encoderProblem;
  // Bits a second of the encoder session of the largest size in use.
  std::int64_t videoBitRate = 0;
  int encoderSessions = 0;
  // Pictures not handed to an encoder session because it was behind.
  std::int64_t droppedBeforeEncoder = 0;
  // Distinct picture times that came out of the encoders.
  std::int64_t encodedPictures = 0;
  // Broken encoders replaced.
  int encoderRestarts = 0;
  std::int64_t soundPackets = 0;
  // Silent blocks the sound encoder put in to fill gaps in the sound.
  std::int64_t filledSoundBlocks = 0;

  bool operator==(const StreamStatus&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    using Row = StreamStatus;
    return StreamBase::describe(
        field("live", &Row::live), field("destinations", &Row::destinations),
        field("usesHardwareEncoder", &Row::usesHardwareEncoder),
        field("encoderProblem", &Row::encoderProblem), field("videoBitRate", &Row::videoBitRate),
        field("encoderSessions", &Row::encoderSessions),
        field("droppedBeforeEncoder", &Row::droppedBeforeEncoder),
        field("encodedPictures", &Row::encodedPictures),
        field("encoderRestarts", &Row::encoderRestarts), field("soundPackets", &Row::soundPackets),
        field("filledSoundBlocks", &Row::filledSoundBlocks));
  }
};

}  // namespace OutputKit
