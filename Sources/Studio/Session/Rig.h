#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Observe/Observable.h"
#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Program/ProgramOperation.h"
#include "SceneCore/Scene/Editing/Refusal.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/SetupStore.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "StreamBase/CanvasSize.h"
#include "StreamEngine/Engine/StreamEngine.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Base/Send.h"
#include "Studio/Health/HealthBoard.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Layers/LayerActions.h"
#include "Studio/Layers/LayerItem.h"
#include "Studio/Layers/LayerListing.h"
#include "Studio/Monitors/Monitors.h"
#include "Studio/Session/AfterCrash.h"
#include "Studio/Session/Folders.h"
#include "Studio/Session/SecretStore.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Session/VolunteerLock.h"
#include "Studio/Setup/SetupActions.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayAutomatic.h"
#include "Studio/Sound/SoundActions.h"
#include "Studio/Sound/SoundLine.h"
#include "Studio/Stage/SceneBoard.h"
#include "Studio/Switching/Switcher.h"

namespace Studio {

// The root of one signed-in church's studio. Opening it opens the church's setup store, loads
// the week's setup and the input catalogue, builds the engine and the service runner, then
// every action object the views act through; it starts the engine, puts the first scene in
// Next, launches the runner (crash recovery and the repair of unfinished recordings, then the
// carry-on offer) and, when asked, starts the once-a-second work. It lives while the church is
// open and is shut down before the program quits or another studio opens.
//
// The action objects never see the rig: they get its `send` (performs a program operation,
// makes the refusal's sentence the one-line message or clears it) and its `say` (sets the
// message), both of which hold the rig weakly. The message stays until it is replaced.
//
// Main queue only: the queue given to `open`, which outlives the rig.
class Rig {
 public:
  using Inputs = StreamEngine::StreamEngine::Inputs;
  using Recorder = ServiceSession::Recorder;

  // Opens the church's store in `folders.setups()` and builds the rig over it. Never fails:
  // every problem ends in a fallback or in the message. `saved` is stored as the catalogue
  // before it is loaded (a failure is ignored); `inputs` makes the engine's inputs, none: this
  // computer's devices. `destinations` holds the per-computer settings of the action objects
  // and the volunteer lock's flag; `everySecond` starts the health board's ticks and the NDI
  // watch; `canvas` is this computer's picture size. Usage events go to `record`.
  static std::unique_ptr<Rig> open(const std::string& account, const std::string& church,
                                   const Folders& folders, std::shared_ptr<VolunteerLock> lock,
                                   std::optional<SavedInputs::List> saved, Inputs inputs,
                                   SetupStore::Defaults& destinations, SecretStore secrets,
                                   bool everySecond, StreamBase::CanvasSize canvas,
                                   Platform::MainQueue& main,
                                   Recorder record = ServiceSession::sharedTelemetry());

  // Builds the rig over an opened store, in the studio's order; `catalog` gives the starting
  // inputs of a first run and the presence of the devices.
  Rig(std::unique_ptr<SetupStore::SetupStore> store, const Folders& folders,
      std::shared_ptr<VolunteerLock> lock, Inputs inputs,
      std::shared_ptr<const InputKit::DeviceCatalog> catalog, SetupStore::Defaults& destinations,
      SecretStore secrets, bool everySecond, StreamBase::CanvasSize canvas,
      Platform::MainQueue& main, Recorder record = ServiceSession::sharedTelemetry());
  // Shuts down first when `shutdown` was not called.
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // The setup kinds the rig opens a church's store with, in order.
  static std::vector<SetupStore::SetupKind> kinds();

  // --- The one-line message --------------------------------------------------------------------
  const std::optional<std::string>& said() const { return said_.get(); }
  [[nodiscard]] Platform::Observation observeSaid(
      std::function<void(const std::optional<std::string>&)> observer) {
    return said_.observe(std::move(observer));
  }
  // Sets the message; none clears it. An equal message tells no one.
  void say(std::optional<std::string> sentence) { said_.set(std::move(sentence)); }

  // --- Changing the program ----------------------------------------------------------------------
  // Performs the operation; a refusal's sentence becomes the message, a done operation clears
  // it. The closure the action objects hold.
  std::optional<SceneCore::Refusal> send(const SceneCore::ProgramOperation& operation) {
    return send_(operation);
  }
  const Send& sender() const { return send_; }

  // --- Readings ----------------------------------------------------------------------------------
  StreamEngine::StreamEngine& engine() const { return *engine_; }
  StreamEngine::ServiceRunner& runner() const { return *runner_; }
  const SceneCore::CoreState& state() const;
  StreamBase::CanvasSize canvas() const;
  // "720p", "1080p", "2K" or "4K": the largest output size the canvas holds.
  std::string canvasName() const;
  // Why the picture size cannot change now; none when it can.
  std::optional<std::string> canvasLock() const;
  // Whether viewers hear the source now.
  bool isSendingSound(const StreamBase::SourceID& source) const;
  const StreamBase::SharedList<SceneCore::Scene>& scenes() const;
  std::optional<StreamBase::SceneID> liveScene() const;
  // The name of the first scene of that id; none for none or an unknown id.
  std::optional<std::string> name(const std::optional<StreamBase::SceneID>& scene) const;
  // The tallest picture the picture inputs deliver now, in whole pixels; none before any.
  std::optional<int> tallestCamera() const;
  std::unordered_map<StreamBase::SourceID, std::string> letters() const;
  LayerListing listing() const;
  // The layer rows of the listed scene, with key letters only where it uses two or more of
  // the lettered inputs.
  std::vector<LayerItem> rows() const;
  // The rows of the sound viewers hear.
  std::vector<SoundLine> sounds() const;

  // --- The action objects, made once and kept while the rig lives -------------------------------
  Switcher& switcher() const { return *switcher_; }
  LayerActions& layers() const { return *layers_; }
  InputActions& inputs() const { return *inputs_; }
  // The first-run answers and the switcher's questions.
  SetupActions& setup() const { return *setup_; }
  // The week's plan, the usual service and the order of service.
  SundayActions& sunday() const { return *sunday_; }
  // The plan's prompts around the service time, looked at every second with the health board.
  SundayAutomatic& automatic() const { return *automatic_; }
  ServiceSession& session() const { return *session_; }
  AfterCrash& afterCrash() const { return *afterCrash_; }
  HealthBoard& health() const { return *health_; }
  Monitors& monitors() const { return *monitors_; }
  VolunteerLock& lock() const { return *lock_; }
  SceneBoard& board() const { return *board_; }
  SoundActions& soundPage() const { return *soundPage_; }
  // The queue the studio runs on, where views schedule the facts they re-read on a timer.
  Platform::MainQueue& main() const { return main_; }
  const std::shared_ptr<InputKit::GraphicsDrawer>& graphics() const { return graphics_; }
  SetupStore::SetupStore& store() const { return *store_; }
  // The per-computer settings the rig was opened with, where the views keep their own choices.
  SetupStore::Defaults& defaults() const { return destinations_; }

  // Whether the runner's launch has finished: recovery prepared, recordings repaired, the
  // carry-on offer handed to `afterCrash`.
  bool isLaunched() const { return launched_.get(); }
  [[nodiscard]] Platform::Observation observeLaunched(std::function<void(const bool&)> observer) {
    return launched_.observe(std::move(observer));
  }

  // Ends the ticks, the plan's prompts and the NDI watch, then shuts the runner down (pending saves written, a
  // running service closed, its outputs stopped within their time limits, the engine stopped).
  // Once; the rig is not used afterwards but to be dropped.
  void shutdown();

 private:
  // What `send` and the action objects call back through; both hold the rig weakly.
  struct Hooks {
    Say message;
    std::function<void(const SceneCore::ProgramOperation&)> afterOperation;
    // Says what the week could not save, once each.
    std::function<void()> weekProblems;
  };
  using Self = std::shared_ptr<Rig*>;
  using Weak = std::weak_ptr<Rig*>;

  void makeSend();
  // The message hook as the action objects take it.
  Say sayer() const;
  void buildActions(const SavedInputs::Loaded& loaded, const SavedInputs::List& list,
                    SecretStore secrets);
  void fillHooks();
  // Starts the runner's launch; its end hands the carry-on offer to `afterCrash`.
  void launch();
  void startTimers();
  void afterOperation(const SceneCore::ProgramOperation& operation);
  void sayWeekProblems();
  static Rig* alive(const Weak& weak);

  Platform::MainQueue& main_;
  const Recorder record_;
  const Folders folders_;
  const bool everySecond_;
  const std::unique_ptr<SetupStore::SetupStore> store_;
  SetupStore::Defaults& destinations_;
  SetupStore::UserDefaultsPreferences preferences_;
  const std::shared_ptr<const InputKit::DeviceCatalog> catalog_;
  // Where the input actions read video files and the NDI watch searches.
  Platform::SerialQueue probes_{"Tessary probes", Platform::QualityOfService::utility};
  std::shared_ptr<StreamEngine::ChurchWeek> week_;
  std::shared_ptr<InputKit::GraphicsDrawer> graphics_;
  std::unique_ptr<StreamEngine::StreamEngine> engine_;
  std::unique_ptr<StreamEngine::ServiceRunner> runner_;
  const std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
  Send send_;
  std::unique_ptr<Switcher> switcher_;
  std::unique_ptr<LayerActions> layers_;
  std::unique_ptr<InputActions> inputs_;
  std::unique_ptr<SetupActions> setup_;
  std::unique_ptr<ServiceSession> session_;
  std::unique_ptr<AfterCrash> afterCrash_;
  std::unique_ptr<HealthBoard> health_;
  std::unique_ptr<Monitors> monitors_;
  std::shared_ptr<VolunteerLock> lock_;
  std::unique_ptr<SceneBoard> board_;
  std::unique_ptr<SoundActions> soundPage_;
  // After what they read, so they go first.
  std::unique_ptr<SundayActions> sunday_;
  std::unique_ptr<SundayAutomatic> automatic_;
  Platform::Observable<std::optional<std::string>> said_{std::nullopt};
  Platform::Observable<bool> launched_{false};
  // How many of the week's problems were said.
  std::size_t weekProblemsSaid_ = 0;
  bool shutDown_ = false;
  // Last: gone first, so no hook reaches a rig being destroyed.
  const Self self_ = std::make_shared<Rig*>(this);
};

}  // namespace Studio
