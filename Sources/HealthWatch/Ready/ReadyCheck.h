#pragma once

#include <functional>
#include <optional>
#include <string>

#include "HealthWatch/Alarms/HealthState.h"
#include "HealthWatch/Readings/PictureReading.h"
#include "HealthWatch/Readings/SoundReading.h"
#include "OutputKit/Service/ProbeAnswer.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// One line of the checks shown before a service: a state and one whole sentence. The rules
// below each turn one fact into one line; names are put in unchanged.
class ReadyCheck {
 public:
  ReadyCheck(HealthState state, std::string sentence)
      : state_(state), sentence_(std::move(sentence)) {}

  HealthState state() const { return state_; }
  const std::string& sentence() const { return sentence_; }

  // A destination, from the result of its last connection test (absent when it was never
  // tested): ready is `good`; live now, or never tested, is `look`; any other result is `fix`,
  // each with the answer's own sentence.
  static ReadyCheck destination(const std::string& name,
                                const std::optional<OutputKit::ProbeAnswer>& probe);
  // A sound source: not connected is `fix`, whatever it heard before; connected and having
  // heard speech is `good`; otherwise `look`, asking for a few words.
  static ReadyCheck heard(const SoundReading& sound);
  // The switcher's picture: not coming in is `fix`, black is `look`, otherwise (also before
  // the black test has run) `good`.
  static ReadyCheck switcherPicture(const PictureReading& picture);
  // The recording disk, from the seconds of recording that still fit on it: `fix` when it
  // cannot be read (absent, or a count that is not a number) or under a minute, `look` under
  // 15 minutes, `good` from then on. A negative count is worded as no room.
  static ReadyCheck disk(std::optional<double> roomSeconds);

  bool operator==(const ReadyCheck&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("state", &ReadyCheck::state_),
                                field("sentence", &ReadyCheck::sentence_));
  }

 private:
  HealthState state_;
  std::string sentence_;
};

}  // namespace HealthWatch
