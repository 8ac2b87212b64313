/*
 * Raises the alarms for the computer itself and for the recording. Both checks read the same
 * recorder status: pictures dropped while the disk is reported slow are left out of the computer's
 * count, and the slow disk has an alarm of its own.
 */
#include <algorithm>

#include "HealthWatch/Watch/HealthWatch.h"
#include "OutputKit/Recorder/RecordingPlan.h"

namespace HealthWatch {

namespace {

Alarm plain(AlarmID id, AlarmLevel level, std::string sentence) {
  return Alarm(std::move(id), level, std::move(sentence), std::nullopt, std::nullopt);
}

}  // namespace

std::vector<Alarm> HealthWatch::mac(const Readings& readings, double now) {
  std::vector<Alarm> made;
  if (readings.heat == Platform::ThermalState::critical) {
    made.push_back(plain(AlarmID::hot(), AlarmLevel::fix,
                         "This computer is too hot and is slowing down. Close other apps and give "
                         "it air now."));
  } else if (readings.heat == Platform::ThermalState::serious) {
    made.push_back(plain(AlarmID::hot(), AlarmLevel::look,
                         "This computer is getting hot. Keep its vents clear and close apps you do "
                         "not need."));
  }

  const std::int64_t present = readings.recorder ? readings.recorder->droppedPictures : 0;
  // On the first update `earlier` equals `present`, so pictures dropped before the watch began add
  // nothing.
  const std::int64_t earlier = recorderDrops_.value_or(present);
  // Stored even while the disk is slow, so those drops are not charged to the computer once the
  // disk recovers.
  recorderDrops_ = present;
  // A count going from 10 to 14 adds 4; one falling from 14 to 0, as when the recorder goes away,
  // gives -14 and adds 0.
  if (!(readings.recorder && readings.recorder->slowDisk))
    macDrops_ += std::max<std::int64_t>(0, present - earlier);

  const std::int64_t frames = readings.frames ? readings.frames->total : 0;
  const std::int64_t missed = (readings.frames ? readings.frames->late : 0) + macDrops_ +
                              (readings.stream ? readings.stream->droppedBeforeEncoder : 0);
  if (struggling_.update(frames, missed, readings.frames.has_value() && readings.onAir())) {
    made.push_back(plain(AlarmID::struggling(), AlarmLevel::fix,
                         "This computer is struggling. Close other apps. If it keeps happening, "
                         "lower the stream picture in Settings."));
  }

  if (battery_.update(readings.power.onBattery, now)) {
    made.push_back(plain(AlarmID::battery(), readings.onAir() ? AlarmLevel::fix : AlarmLevel::look,
                         "This computer is on battery. Plug it in and keep the lid open, or it may "
                         "sleep during the service."));
  }
  return made;
}

std::vector<Alarm> HealthWatch::recording(const Readings& readings, double now) {
  if (!readings.recorder) return {};
  const OutputKit::Recorder::Status& recorder = *readings.recorder;
  using Phase = OutputKit::Recorder::Phase;
  // A stopped recording matters during a service or a live stream; otherwise its problem raises
  // nothing. Room and disk speed are skipped, as nothing is being recorded.
  if (recorder.phase == Phase::idle && recorder.problem) {
    if (readings.serviceOpen || (readings.stream && readings.stream->live))
      return {plain(AlarmID::recordingStopped(), AlarmLevel::fix, *recorder.problem)};
    return {};
  }
  std::vector<Alarm> made;
  const bool recordingNow = recorder.phase == Phase::recording;
  // No room figure means no alarm. With 600 seconds left this is `look`, with 299 `fix`, and at
  // exactly 900 nothing is raised.
  if (recordingNow && recorder.roomSeconds && *recorder.roomSeconds < roomLook) {
    made.push_back(plain(AlarmID::diskRoom(),
                         *recorder.roomSeconds < roomFix ? AlarmLevel::fix : AlarmLevel::look,
                         OutputKit::RecordingPlan::room(*recorder.roomSeconds) +
                             " of recording. Free some space on the disk or choose another "
                             "folder."));
  }
  // Slowness outside a recording reaches the hold as false, so it does not build up towards an
  // alarm.
  if (slowDisk_.update(recorder.slowDisk && recordingNow, now)) {
    made.push_back(plain(AlarmID::slowDisk(), AlarmLevel::look,
                         "The recording disk is slow, so the recording may miss some pictures. "
                         "Record to this computer's own disk next time."));
  }
  return made;
}

}  // namespace HealthWatch
