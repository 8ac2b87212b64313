/*
 * Takes a snapshot of the engine, the controller and whichever outputs exist at this moment. The
 * journal problem is added afterwards, because the runner holds it and the engine does not.
 */
#include "Platform/Time/HostClock.h"
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

EngineReadings ServiceRunner::readings() const {
  std::optional<OutputKit::Recorder::Status> recording;
  if (recorder_) recording = recorder_->status();
  std::optional<OutputKit::StreamOutput::Status> streaming;
  if (stream_) streaming = stream_->status();
  EngineReadings taken =
      EngineReadings::of(engine_, *controller_, std::move(recording), std::move(streaming),
                         run_.get().has_value(), Platform::HostClock::now().seconds());
  taken.journalProblem = journalProblem_;
  return taken;
}

}  // namespace StreamEngine
