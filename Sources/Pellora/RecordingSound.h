#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "Platform/Container/MediaSource.h"

namespace Pellora::RecordingSound {

// When a recording's sound begins: at a time, or never (no sound track, or silent throughout).
class Start {
 public:
  // Seconds from the recording's start; a negative time or one that is not a number counts as 0.
  static Start at(double seconds);
  static Start never() { return Start(); }

  bool isNever() const { return never_; }
  // The seconds of `at`; 0 for `never`.
  double seconds() const { return seconds_; }

  bool operator==(const Start&) const = default;

 private:
  Start() = default;
  bool never_ = true;
  double seconds_ = 0;
};

// The start of the first stretch of the recording's sound, all its tracks mixed, with a sample
// louder than -60 dB full scale, to the resolution of one decoded chunk. None when the file does
// not open as a media file with pictures or sound, when it cannot be read on to its end before
// the sound is found, or when the token asks before the answer is found. Only a regular file is
// read. Blocks until the sound is found or read to its end (a silent recording is
// decoded whole): call it on a worker thread, never on the main queue.
std::optional<Start> start(const Platform::MediaSource& recording, std::stop_token stop = {});

// The warning for the operator: a recording without sound, or one silent for ten seconds or
// more from its start; none otherwise, and none when the sound was not examined.
std::optional<std::string> note(const std::optional<Start>& start);

}  // namespace Pellora::RecordingSound
