#pragma once

#include <functional>
#include <optional>
#include <string>

#include "SoundKit/Engine/SourceLevel.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// One source of the sound page, as the watch reads it once a second; the readings name it
// `Readings::Sound`.
struct SoundReading {
  StreamBase::SourceID id;
  std::string name;
  bool mustBeHeard;  // marked must be heard in the sound settings
  float liveGain;    // its gain in the live mix, 0 when the live mix does not use it
  bool connected;    // the sound engine has a level for it
  bool hasSignal;    // its sound rose above the silence floor within the last second
  bool heardSpeech;
  bool hasRateMismatch;  // its sound arrives at another rate than it states
  double lag;            // seconds by which its sound runs behind
  float meter;           // its peak meter, linear (1 is full scale)
  bool seenOnLive;       // it, or the camera its sound is paired with, is seen on Live

  SoundReading(StreamBase::SourceID id_, std::string name_, bool mustBeHeard_, float liveGain_,
               bool connected_, bool hasSignal_, bool heardSpeech_, bool hasRateMismatch_,
               double lag_, float meter_, bool seenOnLive_)
      : id(std::move(id_)),
        name(std::move(name_)),
        mustBeHeard(mustBeHeard_),
        liveGain(liveGain_),
        connected(connected_),
        hasSignal(hasSignal_),
        heardSpeech(heardSpeech_),
        hasRateMismatch(hasRateMismatch_),
        lag(lag_),
        meter(meter_),
        seenOnLive(seenOnLive_) {}

  // From the sound engine's level of the source, absent when the engine has none: without a
  // level the source is not connected, with no signal, speech or mismatch, no lag and a meter
  // of 0; with one it is connected (even at a level of 0) and takes the level's flags, lag and
  // peak. The level's clock figures are not carried.
  SoundReading(StreamBase::SourceID id_, std::string name_, bool mustBeHeard_, float liveGain_,
               const std::optional<SoundKit::SourceLevel>& level, bool seenOnLive_);

  bool operator==(const SoundReading&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    using Row = SoundReading;
    return StreamBase::describe(
        field("id", &Row::id), field("name", &Row::name), field("mustBeHeard", &Row::mustBeHeard),
        field("liveGain", &Row::liveGain), field("connected", &Row::connected),
        field("hasSignal", &Row::hasSignal), field("heardSpeech", &Row::heardSpeech),
        field("hasRateMismatch", &Row::hasRateMismatch), field("lag", &Row::lag),
        field("meter", &Row::meter), field("seenOnLive", &Row::seenOnLive));
  }
};

}  // namespace HealthWatch
