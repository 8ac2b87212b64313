// The one-second bookkeeping of an open run, the heat it follows, the note of what Live shows
// and the notes of what scheduling each thread got.
#include <algorithm>

#include "StreamEngine/Records/Counters.h"
#include "StreamEngine/Records/HeatRecord.h"
#include "StreamEngine/Records/LiveNote.h"
#include "StreamEngine/Records/SchedulingNote.h"
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

// Only the serious and critical states count as hot. setHeat and startStream both decide by this,
// so a running stream and a newly started one follow the same threshold.
bool ServiceRunner::isHot(Platform::ThermalState heat) {
  return heat == Platform::ThermalState::serious || heat == Platform::ThermalState::critical;
}

// Runs on each tick of the timer that open starts. A tick without an open run does nothing.
void ServiceRunner::everySecond() {
  if (!run_.get()) return;
  if (recorder_) {
    const OutputKit::Recorder::Status status = recorder_->status();
    // The recorder's status names the run it belongs to; the parts of a run with another name must
    // not be copied into this one.
    if (status.run == run_.get()->name) {
      std::vector<std::filesystem::path> parts = ownParts(status);
      // run_ is replaced only when the list of parts differs, so a tick without a new part leaves
      // it untouched.
      if (parts != run_.get()->parts) {
        ServiceRun run = *run_.get();
        run.parts = std::move(parts);
        run_.set(std::move(run));
      }
    }
  }
  noteRunning();
  noteScheduling();
  if (heatFollowsMac_) setHeat(thermal_.thermalState(), true);
  // The tick is counted before the log is looked at, so the rhythm holds without a log. Counters
  // are written when the count reaches ticksPerCounters, then twice that, and so on.
  if (++minute_ % ticksPerCounters != 0 || !log_) return;
  std::optional<OutputKit::Recorder::Status> recording;
  if (recorder_) recording = recorder_->status();
  std::optional<OutputKit::StreamStatus> streaming;
  if (stream_) streaming = stream_->status();
  write(Counters(engine_, recording, streaming));
}

// With followsMac false the given state stays, because everySecond then stops reading the thermal
// source. The flag is stored even when the state is unchanged.
void ServiceRunner::setHeat(Platform::ThermalState state, bool followsMac) {
  heatFollowsMac_ = followsMac;
  if (state == heat_) return;
  heat_ = state;
  write(HeatRecord::of(state));
  if (stream_) stream_->setHot(isHot(state));
}

void ServiceRunner::noteOnLive() {
  if (!log_) return;
  const SceneCore::CoreState& state = controller_->state();
  std::string type;
  if (const auto& id = state.live.side.composition.scene) {
    if (const SceneCore::Scene* scene = state.scenes.setup.scene(*id)) type = scene->type;
  }
  // A new run resets notedLive_, and an unset value differs even from an empty type, so the first
  // note of each run is written.
  if (notedLive_ == type) return;
  notedLive_ = type;
  write(LiveNote{std::move(type)});
}

// Writes a thread's scheduling when it is new or has changed. scheduled_ keeps one entry per
// thread, the latest, so a thread that goes from A to B and back to A is noted three times.
void ServiceRunner::noteScheduling() {
  if (!log_) return;
  for (Platform::ThreadScheduling& scheduling : Platform::SchedulingBook::all()) {
    const auto said = std::find(scheduled_.begin(), scheduled_.end(), scheduling);
    if (said != scheduled_.end()) continue;
    write(SchedulingNote::of(scheduling));
    std::erase_if(scheduled_, [&](const Platform::ThreadScheduling& earlier) {
      return earlier.thread == scheduling.thread;
    });
    scheduled_.push_back(std::move(scheduling));
  }
}

}  // namespace StreamEngine
