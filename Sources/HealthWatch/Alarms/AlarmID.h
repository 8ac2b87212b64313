#pragma once

#include <functional>
#include <optional>
#include <string>

#include "HealthWatch/Alarms/AlarmMedia.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// Which condition an alarm is about, and for which source or destination: the identity by
// which a new alarm is told from one already shown. Two identities are equal when they are the
// same case with equal payloads.
class AlarmID {
 public:
  using SourceID = StreamBase::SourceID;

  // In this order; the order is part of the hash.
  enum class Case {
    noPicture,
    frozen,
    late,
    black,
    notHeard,
    offWhileSpeaking,
    rateChanged,
    unheard,
    tooQuiet,
    tooLoud,
    silence,
    hot,
    struggling,
    battery,
    diskRoom,
    slowDisk,
    recordingStopped,
    internet,
    encoder,
    platformEnded,
    streamFailed,
    carryOn,
  };

  // The source's picture is not coming in.
  static AlarmID noPicture(SourceID source) { return {Case::noPicture, std::move(source)}; }
  // The source's picture may be frozen.
  static AlarmID frozen(SourceID source) { return {Case::frozen, std::move(source)}; }
  // The source's picture, or its sound, arrives late.
  static AlarmID late(SourceID source, AlarmMedia media) {
    AlarmID id(Case::late, std::move(source));
    id.media_ = media;
    return id;
  }
  // The source sends a black picture.
  static AlarmID black(SourceID source) { return {Case::black, std::move(source)}; }
  // Viewers must hear the source and cannot.
  static AlarmID notHeard(SourceID source) { return {Case::notHeard, std::move(source)}; }
  // The source is off on Live while there is sound in it.
  static AlarmID offWhileSpeaking(SourceID source) {
    return {Case::offWhileSpeaking, std::move(source)};
  }
  // The source stopped sending sound after its settings changed.
  static AlarmID rateChanged(SourceID source) { return {Case::rateChanged, std::move(source)}; }
  // The source plays sound that viewers cannot hear.
  static AlarmID unheard(SourceID source) { return {Case::unheard, std::move(source)}; }
  static AlarmID tooQuiet() { return AlarmID(Case::tooQuiet); }
  static AlarmID tooLoud() { return AlarmID(Case::tooLoud); }
  // Viewers have heard nothing for a while.
  static AlarmID silence() { return AlarmID(Case::silence); }
  static AlarmID hot() { return AlarmID(Case::hot); }
  // The computer cannot keep up with the pictures.
  static AlarmID struggling() { return AlarmID(Case::struggling); }
  static AlarmID battery() { return AlarmID(Case::battery); }
  // Little room is left on the recording disk.
  static AlarmID diskRoom() { return AlarmID(Case::diskRoom); }
  static AlarmID slowDisk() { return AlarmID(Case::slowDisk); }
  static AlarmID recordingStopped() { return AlarmID(Case::recordingStopped); }
  // The connection to one or more destinations is lost (and being retried) or too slow.
  static AlarmID internet() { return AlarmID(Case::internet); }
  // The stream's encoder reports a problem.
  static AlarmID encoder() { return AlarmID(Case::encoder); }
  // The platform of the destination (by its id) has ended the stream.
  static AlarmID platformEnded(std::string destination) {
    return {Case::platformEnded, std::move(destination)};
  }
  // The stream to the destination (by its id) has failed.
  static AlarmID streamFailed(std::string destination) {
    return {Case::streamFailed, std::move(destination)};
  }

  // The running service could not be noted for carrying it on after a crash.
  static AlarmID carryOn() { return AlarmID(Case::carryOn); }

  Case kind() const { return case_; }
  // The source of the cases about one source; absent for the others.
  const std::optional<SourceID>& source() const { return source_; }
  // The side of `late`; absent for the other cases.
  std::optional<AlarmMedia> media() const { return media_; }
  // The destination's id of `platformEnded` and `streamFailed`; absent for the other cases.
  const std::optional<std::string>& destination() const { return destination_; }

  bool operator==(const AlarmID&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("case", &AlarmID::case_), field("source", &AlarmID::source_),
                                field("media", &AlarmID::media_),
                                field("destination", &AlarmID::destination_));
  }

 private:
  explicit AlarmID(Case kind) : case_(kind) {}
  AlarmID(Case kind, SourceID source) : case_(kind), source_(std::move(source)) {}
  AlarmID(Case kind, std::string destination) : case_(kind), destination_(std::move(destination)) {}

  Case case_;
  std::optional<SourceID> source_;
  std::optional<AlarmMedia> media_;
  std::optional<std::string> destination_;
};

}  // namespace HealthWatch
