/*
 * Judges the sound of the listed sources, then that of the whole mix. The must-be-heard results
 * are turned into alarms first, because they hold back a later alarm about the same source. Holds
 * and left-off choices of sources no longer listed are dropped after the loop. The mix is judged
 * last and gives at most one alarm, trying silence, then too quiet, then too loud.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "HealthWatch/Watch/HealthWatch.h"
#include "SupportKit/Words.h"

namespace HealthWatch {

namespace {

using Sound = Readings::Sound;

// The whole part of a finite number of seconds, written out; defined for any finite value.
std::string wholeSeconds(double seconds) {
  // The largest finite double has 309 digits before the point, so with a sign and the end mark it
  // fits.
  char text[400];
  // `%.0f` alone would round 20.7 to 21; cutting the fraction first gives 20.
  std::snprintf(text, sizeof text, "%.0f", std::trunc(seconds));
  return text;
}

Alarm lookAlarm(AlarmID id, std::string sentence, std::optional<Proposal> proposal = std::nullopt,
                std::optional<Proposal> dismissal = std::nullopt) {
  return Alarm(std::move(id), AlarmLevel::look, std::move(sentence), std::move(proposal),
               std::move(dismissal));
}

}  // namespace

// There is no clock here, so the choice is dated with the time of the last update; choosing again
// renews it.
void HealthWatch::leaveOff(const SourceID& id) { leftOff_[id] = lastTime_; }

std::vector<Alarm> HealthWatch::sound(const Readings& readings, double now) {
  std::unordered_map<SourceID, std::string> names;
  for (const Sound& s : readings.sounds) names.try_emplace(s.id, s.name);

  std::vector<Alarm> made;
  std::unordered_set<SourceID> notHeard;
  for (const SoundKit::NotHeard& n : readings.notHeard) {
    const auto named = names.find(n.source);
    // The source may be missing from the sound list, and its alarm still needs a name.
    const std::string name =
        named == names.end() ? std::string("A source marked Must be heard") : named->second;
    made.emplace_back(AlarmID::notHeard(n.source), AlarmLevel::fix,
                      name + (n.reason == SoundKit::NotHeard::Reason::silent
                                  ? " has no sound. Check its cable and that it is switched on."
                                  : " is not connected. Check its cable and that it is switched "
                                    "on."),
                      std::nullopt, std::nullopt);
    notHeard.insert(n.source);
  }

  const bool judged = !readings.musicBreak && !readings.meantToBeSilent;
  std::unordered_set<SourceID> present;
  for (const Sound& s : readings.sounds) {
    present.insert(s.id);
    const bool off = s.liveGain == 0;

    Hold& speaking =
        offWhileSpeaking_.try_emplace(s.id, offWhileSpeakingOn, offWhileSpeakingOff).first->second;
    // Worked out before the `unheard` rule below, which stays quiet while this alarm holds, so one
    // source does not get both.
    const bool isOffWhileSpeaking =
        speaking.update(s.mustBeHeard && off && s.hasSignal && readings.onAir() && judged, now);
    if (isOffWhileSpeaking) {
      made.push_back(lookAlarm(AlarmID::offWhileSpeaking(s.id),
                               s.name + " is off on Live, and there is sound in it. Turn it on if "
                                        "viewers should hear it.",
                               Proposal::turnOn(s.id)));
    }

    const bool playing = s.meter >= playingAbove && s.seenOnLive;
    if (const auto left = leftOff_.find(s.id); left != leftOff_.end()) {
      // Playing renews the choice before its age is tested. Left off at 100 and last playing at
      // 140, it ends at the first update from 170 on.
      if (playing) left->second = now;
      if (now - left->second >= leftOffUntilQuiet) leftOff_.erase(left);
    }

    if (off && s.seenOnLive && judged && !leftOff_.contains(s.id)) {
      Hold& hold = unheard_.try_emplace(s.id, playingFor, 0).first->second;
      // The hold is updated first, so its time runs on even while the other alarm keeps this one
      // quiet.
      if (hold.update(playing, now) && !isOffWhileSpeaking) {
        made.push_back(lookAlarm(AlarmID::unheard(s.id),
                                 s.name + " is playing sound, but viewers can't hear it.",
                                 Proposal::soundOn(s.id), Proposal::leaveOff(s.id)));
      }
    } else {
      // Without the hold, the playing time counts from the start when the source qualifies again.
      unheard_.erase(s.id);
    }

    Hold& rate = rateChanged_.try_emplace(s.id, rateChangedAfter, 0).first->second;
    // A source already reported as not heard gets no second alarm, though its hold is still
    // updated.
    if (rate.update(s.hasRateMismatch, now) && !notHeard.contains(s.id)) {
      made.push_back(lookAlarm(AlarmID::rateChanged(s.id),
                               s.name +
                                   " stopped sending sound after its settings changed. Unplug it "
                                   "and plug it back in."));
    }

    if (lateHold(s.id, Alarm::Media::sound).update(s.lag > lateSoundAbove && s.connected, now)) {
      made.push_back(lookAlarm(AlarmID::late(s.id, Alarm::Media::sound),
                               s.name +
                                   " arrives late, so it may not match the picture. Measure it "
                                   "with a clap.",
                               Proposal::measureWithClap(s.id)));
    }
  }
  // Late holds are not dropped here, since `late_` also has picture entries; `update` tidies them.
  const auto gone = [&](const auto& entry) { return !present.contains(entry.first); };
  std::erase_if(offWhileSpeaking_, gone);
  std::erase_if(rateChanged_, gone);
  std::erase_if(unheard_, gone);
  std::erase_if(leftOff_, gone);

  std::vector<Alarm> more = loudness(readings, now);
  made.insert(made.end(), std::make_move_iterator(more.begin()),
              std::make_move_iterator(more.end()));
  return made;
}

std::vector<Alarm> HealthWatch::loudness(const Readings& readings, double now) {
  // Renewed at each update of the break, so it ends up as the last one: with 200 stored, measuring
  // resumes at 210.
  if (readings.musicBreak) breakEnded_ = now;
  const bool measuring = readings.onAir() && !readings.musicBreak &&
                         (!breakEnded_ || now - *breakEnded_ >= afterMusicBreak);
  // Off air, in a break or just after one, the silence start is cleared and the quiet hold gets
  // false, so earlier quiet does not count towards a later alarm.
  if (!measuring) {
    silentSince_.reset();
    quiet_.update(false, now);
    return {};
  }
  std::vector<std::string> heard;
  for (const Sound& s : readings.sounds) {
    if (s.liveGain > 0) heard.push_back(s.name);
  }
  // A must-be-heard alarm already explains missing sound, so this waits for that list to be empty.
  // An absent level is not taken as silence, nor is a mix with no source turned up.
  const bool silent = !readings.meantToBeSilent && !heard.empty() && readings.notHeard.empty() &&
                      readings.programLevel && *readings.programLevel < silenceBelow;
  if (silent) {
    // The first silent update fixes the start: from 300 with a wait of 20, the alarm comes at 320.
    if (!silentSince_) silentSince_ = now;
    // A wait that is not a finite number never comes.
    if (std::isfinite(silenceAfter) && now - *silentSince_ >= silenceAfter) {
      return {Alarm(AlarmID::silence(), AlarmLevel::fix,
                    "Viewers have heard nothing for " + wholeSeconds(silenceAfter) +
                        " seconds. Check that " + SupportKit::Words::list(heard) + " " +
                        (heard.size() == 1 ? "is switched on and its cable is in"
                                           : "are switched on and their cables are in") +
                        ".",
                    std::nullopt, std::nullopt)};
    }
  } else {
    silentSince_.reset();
  }
  using Word = SoundKit::Loudness::Word;
  if (quiet_.update(readings.loudness == Word::tooQuiet, now)) {
    return {lookAlarm(AlarmID::tooQuiet(),
                      "Viewers can hardly hear the service. Turn up the sound desk or the main "
                      "volume.")};
  }
  // Too loud has no hold and is raised at once, unlike too quiet, which must last.
  if (readings.loudness == Word::tooLoud) {
    return {lookAlarm(AlarmID::tooLoud(),
                      "The sound is too loud for viewers. Turn down the sound desk or the main "
                      "volume.")};
  }
  return {};
}

}  // namespace HealthWatch
