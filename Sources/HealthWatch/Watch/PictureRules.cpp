/*
 * Judges the pictures for not coming in, freezing, being black and running late. The tests are
 * separate, so one picture can raise several alarms in one update. For a missing or frozen
 * picture, being on Live decides between `fix` and `look` and changes the wording. Freeze
 * detectors and black holds survive between updates while their test still applies; the sets
 * filled in the loop decide which are dropped after it.
 */
#include <string>
#include <unordered_set>

#include "HealthWatch/Watch/HealthWatch.h"

namespace HealthWatch {

namespace {

using Picture = Readings::Picture;
using Health = StreamBase::InputHealth;

std::string permissionName(StreamBase::Permission permission) {
  switch (permission) {
    case StreamBase::Permission::camera:
      return "Camera";
    case StreamBase::Permission::microphone:
      return "Microphone";
    case StreamBase::Permission::screenRecording:
      return "Screen Recording";
    case StreamBase::Permission::localNetwork:
      return "Local Network";
  }
  return "";
}

// The sentence of a picture that does not come in, without the Next tail; absent while the
// picture is starting or coming in.
std::optional<std::string> noPictureSentence(const Picture& p) {
  switch (p.health.kind()) {
    case Health::Case::starting:
    case Health::Case::receiving:
      return std::nullopt;
    case Health::Case::noSignal:
    case Health::Case::failed:
      // The switcher gets fixed words that mention Reconnect; another input gives its own reason.
      return p.isSwitcher ? std::string(HealthWatch::switcherStopped) : p.health.reason();
    case Health::Case::needsPermission:
      return "Linux has not allowed Tessary to use " + p.name +
             ". Allow it in the system settings, Privacy and Security, " +
             permissionName(p.health.permission().value_or(StreamBase::Permission::camera)) + ".";
  }
  return std::nullopt;
}

}  // namespace

std::vector<Alarm> HealthWatch::pictures(const Readings& readings, double now) {
  // Cleared before the loop reads it, so a black picture accepted in one service is judged again
  // after the service has closed.
  if (!readings.serviceOpen) blackMeant_.clear();
  std::unordered_set<SourceID> frozenTested;
  std::unordered_set<SourceID> blackTested;
  std::vector<Alarm> made;
  for (const Picture& p : readings.pictures) {
    const bool onLive = p.place == Picture::Place::live;
    const std::string tail = onLive ? "" : " Check it before you take it.";
    const AlarmLevel level = onLive ? AlarmLevel::fix : AlarmLevel::look;

    if (std::optional<std::string> sentence = noPictureSentence(p)) {
      std::optional<Proposal> proposal;
      // Reconnect is not offered for a missing permission, whose sentence sends the operator to
      // the system settings instead.
      if (p.isSwitcher && p.health.kind() != Health::Case::needsPermission)
        proposal = Proposal::reconnect(p.id);
      made.emplace_back(AlarmID::noPicture(p.id), level, *sentence + tail, proposal, std::nullopt);
    }

    // If one of these conditions fails, the detector is dropped after the loop, and a picture that
    // returns starts with a new one.
    if (p.isCamera && !p.isSwitcher && p.look && p.health.kind() == Health::Case::receiving) {
      frozenTested.insert(p.id);
      FrozenPicture& detector = frozen_[p.id];
      // The newest look goes in before the question, or the answer would rest on the previous one.
      detector.look(*p.look, now);
      if (detector.isFrozen(now)) {
        made.emplace_back(AlarmID::frozen(p.id), level,
                          p.name + " may be frozen. " +
                              (onLive ? "Check the camera." : "Check it before you take it."),
                          Proposal::isSwitcher(p.id), std::nullopt);
      }
    }

    if (p.isSwitcher && onLive) {
      blackTested.insert(p.id);
      // An unknown `isBlack` compares unequal to true, so it does not count as black. Going off
      // air or accepting the black feeds the hold false instead of removing it.
      const bool condition = p.isBlack == true && p.health.kind() == Health::Case::receiving &&
                             readings.onAir() && !blackMeant_.contains(p.id);
      Hold& hold = black_.try_emplace(p.id, blackFor, 0).first->second;
      if (hold.update(condition, now)) {
        made.emplace_back(AlarmID::black(p.id), AlarmLevel::look, switcherBlack,
                          Proposal::meantToBe(p.id), std::nullopt);
      }
    }

    if (p.lag) {
      // The test is strict: a lag of 0.1 is not late, 0.12 is.
      if (lateHold(p.id, Alarm::Media::picture).update(*p.lag > lateAbove, now)) {
        made.emplace_back(AlarmID::late(p.id, Alarm::Media::picture), AlarmLevel::look,
                          p.name + " is behind the sound. Measure it with a clap.",
                          Proposal::measureWithClap(p.id), std::nullopt);
      }
    }
  }
  std::erase_if(frozen_, [&](const auto& entry) { return !frozenTested.contains(entry.first); });
  std::erase_if(black_, [&](const auto& entry) { return !blackTested.contains(entry.first); });
  return made;
}

}  // namespace HealthWatch
