#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRefusal.h"
#include "OutputKit/Bus/ProgramBus.h"
#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Recorder/StayAwake.h"
#include "OutputKit/Service/StreamKeys.h"
#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/OutputSize.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Log/Logger.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Power/ThermalSource.h"
#include "Platform/Power/ThermalState.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/ThreadScheduling.h"
#include "SceneCore/Program/SoundPage.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "StreamBase/SourceID.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Program/ProgramController.h"
#include "StreamEngine/Readings/EngineReadings.h"
#include "StreamEngine/Recovery/Recovery.h"
#include "StreamEngine/Runner/GoLive.h"
#include "StreamEngine/Runner/RunOutputs.h"
#include "StreamEngine/Runner/RunnerRefusal.h"
#include "StreamEngine/Runner/ServiceRun.h"
#include "StreamEngine/Week/ChurchWeek.h"
#include "SupportKit/CrashJournal.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// How the studio runs the services of one open church. It builds the program controller over
// the engine and wires its effects to the engine, the service log, the crash journal and the
// week's setup; it opens a service run (its service log, the stream, the recording, the crash
// journal entry, keep-awake and a one-second timer), moves on to the next service without
// dropping the stream, ends a run with both outputs stopping side by side, and applies changes
// of an input or of the sound settings on air.
//
// Main queue only. The recorder and the stream output do their work on their own queues; the
// runner makes, starts, attaches and stops them. Delayed work, the timer and the controller's
// effects hold the runner weakly.
class ServiceRunner {
 public:
  using Place = RunnerPlace;
  using Refusal = RunnerRefusal;
  using Clock = std::function<Platform::Date()>;

  static constexpr std::int64_t logBytes = 8'388'608;
  static constexpr std::int64_t logRuns = 20;
  static constexpr double journalHeartbeat = 60;
  static constexpr double recorderWait = 15;
  static constexpr double streamWait = 5;
  // The counters record comes with every so many ticks of the one-second timer.
  static constexpr int ticksPerCounters = 60;

  // `engine`, `main` and `heat` outlive the runner. No recording settings: the recordings
  // folder at high picture and sound quality. Either way the recordings take the engine's
  // canvas. `now` is the wall clock of the run records, the logs and the crash journal.
  ServiceRunner(StreamEngine& engine, SceneCore::SceneSetup setup, SceneCore::SoundPage sound,
                Place place, std::shared_ptr<ChurchWeek> week,
                std::optional<OutputKit::Recorder::Settings> recording,
                OutputKit::StreamOutput::Settings streaming, OutputKit::StreamKeys keys, Clock now,
                Platform::MainQueue& main, Platform::ThermalSource& heat,
                RunOutputs outputs = RunOutputs::real());
  // Detaches what it attached to the bus; outputs that have not finished stopping finish here.
  ~ServiceRunner();
  ServiceRunner(const ServiceRunner&) = delete;
  ServiceRunner& operator=(const ServiceRunner&) = delete;

  // Prepares the crash recovery, then repairs the unfinished recording parts of the recordings
  // folder off the main queue; then the runner is ready and `done` runs, on the main queue.
  void launch(std::function<void()> done = {});

  // --- Going live --------------------------------------------------------------------------
  // Why this service cannot go live now, the first problem found; none when it can.
  std::optional<Refusal> startProblem(const GoLive& goLive) const;
  // Opens a new run, or refuses and leaves nothing of it running.
  std::optional<Refusal> goLive(const GoLive& goLive);
  // Starts streaming during a run that does not stream yet.
  std::optional<Refusal> stream(const std::vector<OutputKit::StreamService>& services);

  // --- Ending ------------------------------------------------------------------------------
  // Closes the open run and opens the next one under the new name; the stream stays up and the
  // recording goes on as a new run. Nothing when no run is open. Always none.
  std::optional<Refusal> nextService(const std::string& name);
  // Ends the open run; `done` runs on the main queue once both outputs have stopped (at once
  // when no run is open).
  void end(std::function<void()> done = {});
  // Ends everything before the studio closes: waits at most `recorderWait` seconds for the
  // recorder, then at most `streamWait` for the stream output, and shuts the engine down.
  void shutdown();

  // --- Carrying on -------------------------------------------------------------------------
  // Carries on the service the app stopped during: the run reopens under its id, recording the
  // next part and streaming to the destinations still known, with its Live, holding and Next
  // scenes back. The sentences for the operator, in the order they arose; none when all came back.
  std::vector<std::string> carryOn();
  // Why the picture size cannot change now, in one sentence; none when it can.
  std::optional<std::string> canvasLock() const;

  // --- Every second ------------------------------------------------------------------------
  // Takes in a thermal state; with `followsMac` false the heat is pinned to it until a later
  // call passes true.
  void setHeat(Platform::ThermalState state, bool followsMac);

  // --- Changes on air ------------------------------------------------------------------------
  // Gives the source the new configuration on air; the registry's refusal otherwise.
  std::optional<InputKit::InputRefusal> change(const StreamBase::SourceID& input,
                                               InputKit::InputConfig config);
  // Hands the sound settings to the engine, and to the week to save when there is one.
  void setSoundSettings(SoundKit::SoundSettings settings);

  // --- Read by the studio -----------------------------------------------------------------------
  // A snapshot of what the engine measures now, with the outputs' status while it holds them.
  EngineReadings readings() const;
  StreamEngine& engine() const { return engine_; }
  // Where recordings, logs and the crash journal go.
  const Place& place() const { return place_; }
  ProgramController& controller() const { return *controller_; }
  Recovery& recovery() const { return *recovery_; }
  const std::shared_ptr<ChurchWeek>& week() const { return week_; }
  const std::optional<ServiceRun>& run() const { return run_.get(); }
  const std::vector<ServiceRun>& closed() const { return closed_.get(); }
  bool isReady() const { return isReady_.get(); }
  const std::shared_ptr<OutputKit::Recorder>& recorder() const { return recorder_; }
  const std::shared_ptr<OutputKit::StreamOutput>& streamOutput() const { return stream_; }
  const std::map<std::string, OutputKit::OutputSize>& ceilings() const { return ceilings_; }
  const OutputKit::Recorder::Settings& recording() const { return recording_; }
  Platform::ThermalState heat() const { return heat_; }
  bool heatFollowsMac() const { return heatFollowsMac_; }
  bool isPrivateRun() const { return isPrivateRun_; }
  bool hasTimer() const { return timer_.has_value(); }
  bool isAwake() const { return awake_.has_value(); }
  const std::vector<OutputKit::ProgramBus::Token>& busTokens() const { return busTokens_; }
  const std::shared_ptr<SupportKit::ServiceLog>& log() const { return log_; }

  [[nodiscard]] Platform::Observation observeRun(
      std::function<void(const std::optional<ServiceRun>&)> observer) {
    return run_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeClosed(
      std::function<void(const std::vector<ServiceRun>&)> observer) {
    return closed_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeReady(std::function<void(const bool&)> observer) {
    return isReady_.observe(std::move(observer));
  }

  // --- Written by the studio ---------------------------------------------------------------
  // The church's saved destinations as stream services.
  std::vector<OutputKit::StreamService> destinations;
  // While a picture-size check may run: the whole seconds it still needs, or none.
  std::function<std::optional<int>()> checkingPictureSize;
  // The words for the capture format a switcher source delivers.
  std::function<std::optional<std::string>(const StreamBase::SourceID&)> switcherFormat;

 private:
  using Self = std::shared_ptr<ServiceRunner*>;
  using Weak = std::weak_ptr<ServiceRunner*>;

  ProgramController::Effects effects();
  void applyPlans(const StreamBase::RenderPlan& live, const StreamBase::RenderPlan& next,
                  const StreamBase::MixPlan& mix);
  void logOperation(const ProgramController::Operation& operation,
                    const std::optional<ProgramController::Refusal>& refusal);
  void takeEvents(const ProgramController::Events& events);

  std::optional<Refusal> open(const std::string& id, const std::string& name,
                              std::optional<int> part,
                              const std::vector<OutputKit::StreamService>& services);
  std::optional<Refusal> startStream(const std::vector<OutputKit::StreamService>& services);
  void undoOpening();
  void noteRunning();
  RecoveryRunning running() const;
  void journalWritten(const Platform::Expected<void>& outcome);

  // Detaches the outputs, closes the open run and lets go of its log, keep-awake and journal
  // entry; the outputs themselves are the caller's to stop.
  void endRun();
  void close(const ServiceRun& run);
  std::shared_ptr<SupportKit::ServiceLog> openLog(const std::string& name);
  void noteSwitchers();
  void detachOutputs();
  // The recorder's parts that belong to the open run: those begun since it opened.
  std::vector<std::filesystem::path> ownParts(const OutputKit::Recorder::Status& status) const;

  // Serious or critical.
  static bool isHot(Platform::ThermalState heat);
  void everySecond();
  void noteOnLive();
  // Writes what scheduling each thread got, as the process's book has it, when this run's log
  // has not said it yet.
  void noteScheduling();
  template <class Record>
  void write(Record record) {
    if (log_) log_->record(Record::kind, std::move(record), now_());
  }

  StreamEngine& engine_;
  Platform::MainQueue& main_;
  Platform::ThermalSource& thermal_;
  const Place place_;
  const std::shared_ptr<ChurchWeek> week_;
  const OutputKit::StreamOutput::Settings streaming_;
  const OutputKit::StreamKeys keys_;
  const Clock now_;
  const RunOutputs outputs_;
  const Platform::Logger logger_;
  OutputKit::Recorder::Settings recording_;
  SupportKit::CrashJournal journal_;
  std::unique_ptr<Recovery> recovery_;
  std::unique_ptr<ProgramController> controller_;
  Platform::Observable<std::optional<ServiceRun>> run_{std::nullopt};
  Platform::Observable<std::vector<ServiceRun>> closed_{std::vector<ServiceRun>{}};
  Platform::Observable<bool> isReady_{false};
  std::shared_ptr<OutputKit::Recorder> recorder_;
  std::shared_ptr<OutputKit::StreamOutput> stream_;
  std::map<std::string, OutputKit::OutputSize> ceilings_;
  bool isPrivateRun_ = false;
  std::shared_ptr<SupportKit::ServiceLog> log_;
  std::optional<std::string> notedLive_;
  // Why the open run's crash-journal entry could not be written, while its last write failed.
  std::optional<std::string> journalProblem_;
  // The threads' scheduling as the open run's log has said it.
  std::vector<Platform::ThreadScheduling> scheduled_;
  std::optional<OutputKit::StayAwake> awake_;
  std::vector<OutputKit::ProgramBus::Token> busTokens_;
  std::optional<Platform::RepeatingTimer> timer_;
  int minute_ = 0;
  Platform::ThermalState heat_ = Platform::ThermalState::nominal;
  bool heatFollowsMac_ = true;
  // How many of the recorder's parts were begun before the open run.
  std::size_t partsBefore_ = 0;
  // The part the open run's recording started with: the part being written until the recorder
  // has begun one, which a carried-on run numbers on from the interrupted one.
  int firstPart_ = 1;
  // Outputs a shutdown stopped but could not wait for.
  std::vector<std::shared_ptr<void>> leftBehind_;
  Platform::SerialQueue repairs_{"Tessary runner repair", Platform::QualityOfService::utility};
  const Self self_;
};

}  // namespace StreamEngine
