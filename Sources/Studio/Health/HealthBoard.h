#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Alarms/Proposal.h"
#include "HealthWatch/Readings/PowerReading.h"
#include "HealthWatch/Watch/HealthWatch.h"
#include "InputKit/Contract/InputRole.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "StreamEngine/Readings/EngineReadings.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Health/AlarmBoard.h"
#include "Studio/Session/ServiceSession.h"

namespace Studio {

// Once a second turns the engine's readings into the alarms the operator sees: the health
// watch judges them, the board keeps what the alarm list shows and the programme's loudness
// word, and records each alarm the first tick it appears (again after a tick without it). It
// also carries out the one-click fixes the alarms propose.
//
// Main queue only. `runner` and `main` outlive the board; its timer holds it weakly.
class HealthBoard {
 public:
  using SourceID = StreamBase::SourceID;
  using Recorder = ServiceSession::Recorder;
  using SetRole = std::function<void(const SourceID&, InputKit::InputRole)>;
  // Switches the input's own sound on or off in the catalogue.
  using SetSound = std::function<void(const SourceID&, bool)>;

  static constexpr const char* tooQuiet = "Too quiet";
  static constexpr const char* good = "Good";
  static constexpr const char* tooLoud = "Too loud";

  // Usage events go to `record`: by default the app's telemetry, as the session's do.
  HealthBoard(StreamEngine::ServiceRunner& runner, Platform::MainQueue& main, Send send,
              SetRole setRole, SetSound setSound,
              Recorder record = ServiceSession::sharedTelemetry());
  HealthBoard(const HealthBoard&) = delete;
  HealthBoard& operator=(const HealthBoard&) = delete;

  // --- Observed ------------------------------------------------------------------------------
  const AlarmBoard& board() const { return board_.get(); }
  [[nodiscard]] Platform::Observation observeBoard(
      std::function<void(const AlarmBoard&)> observer) {
    return board_.observe(std::move(observer));
  }
  // "Too quiet", "Good" or "Too loud"; empty until the first tick.
  const std::string& loudness() const { return loudness_.get(); }
  [[nodiscard]] Platform::Observation observeLoudness(
      std::function<void(const std::string&)> observer) {
    return loudness_.observe(std::move(observer));
  }
  // The source the operator chose to measure with a clap; the live window sets it back to none
  // when the clap sheet closes.
  const std::optional<SourceID>& measuring() const { return measuring_.get(); }
  void setMeasuring(std::optional<SourceID> source) { measuring_.set(std::move(source)); }
  [[nodiscard]] Platform::Observation observeMeasuring(
      std::function<void(const std::optional<SourceID>&)> observer) {
    return measuring_.observe(std::move(observer));
  }

  // --- Set by the studio root ----------------------------------------------------------------
  // Seconds of programme silence before the silence alarm; 20 until the root points it at the
  // sound actions' setting.
  std::function<double()> silenceAfter = [] { return 20.0; };
  // Each tick's engine readings; by default the runner's.
  std::function<StreamEngine::EngineReadings()> readings;
  // The computer's power at each tick; by default the system's.
  std::function<HealthWatch::PowerReading()> power;
  // Runs at the end of every tick, after the board shows its alarms.
  std::function<void()> ticked;

  const HealthWatch::HealthWatch& watch() const { return watch_; }

  // Ticks every second on the main queue, at the queue's clock; a second call starts afresh.
  void start();
  // Ends the ticks, as the studio shuts down.
  void stop() { timer_.reset(); }
  // One tick at `time`, seconds of the main queue's clock.
  void update(double time);
  // Carries out the proposal. Only leaving a sound off and calling a black picture meant change
  // the board at once; every other fix shows at the next tick, once the readings change.
  void act(const HealthWatch::Proposal& proposal);

 private:
  using Self = std::shared_ptr<HealthBoard*>;
  using Weak = std::weak_ptr<HealthBoard*>;

  // Shows the watch's alarms but those the test picks, with the state of the rest.
  void showWithout(const std::function<bool(const HealthWatch::Alarm&)>& gone);

  StreamEngine::ServiceRunner& runner_;
  Platform::MainQueue& main_;
  const Send send_;
  const SetRole setRole_;
  const SetSound setSound_;
  const Recorder record_;
  HealthWatch::HealthWatch watch_;
  // The identities of the last tick's alarms.
  std::vector<HealthWatch::AlarmID> reported_;
  Platform::Observable<AlarmBoard> board_{AlarmBoard()};
  Platform::Observable<std::string> loudness_{std::string()};
  Platform::Observable<std::optional<SourceID>> measuring_{std::nullopt};
  std::optional<Platform::RepeatingTimer> timer_;
  const Self self_;
};

}  // namespace Studio
