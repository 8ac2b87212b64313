#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "InputKit/Contract/ArrivalLag.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "InputKit/Runtime/InputRuntime.h"
#include "OutputKit/Bus/ProgramBus.h"
#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Log/Logger.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Power/ThermalSource.h"
#include "Platform/RealTime/LineQueue.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "RenderKit/Rendering/Renderer.h"
#include "SceneCore/Program/Moment.h"
#include "SceneCore/Scene/Model/Calendar.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "SoundKit/Chain/SourceTap.h"
#include "SoundKit/Engine/NotHeard.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "SoundKit/Listen/ListenChoice.h"
#include "SoundKit/Listen/ListenOutput.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/InputHealth.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/Ticker.h"
#include "StreamEngine/Engine/EnginePlans.h"
#include "StreamEngine/Engine/EngineSettings.h"
#include "StreamEngine/Engine/InputTap.h"
#include "StreamEngine/Engine/MixLoop.h"
#include "StreamEngine/Listen/ListenDevice.h"

namespace StreamEngine {

// The live pipeline of one open studio. It owns the program bus, the compositor, the sound
// engine, the input runtime, the input tap and the mix loop and wires them together once, when
// it is built. Then it executes the plans the program controller makes, decides after every
// change which inputs must run (and starts and stops only the differences), feeds the picture
// monitors and the operator's listening, and answers questions about the running inputs.
//
// Threads:
// - the main queue: every operation of this class, the program controller, the delayed Next
//   hand-over and all work of `onMain`;
// - the render thread (the video ticker, "Tessary render"): the compositor's tick, which hands
//   each program picture to the bus, whose sinks count it and hand it on;
// - the mix thread (the sound ticker at 100 Hz, "Tessary mix"): the mix loop, which has the
//   sound engine mix each due block and hand it to the bus and to the listen output;
// - each input's own queue or thread: its pictures pass the runtime's arrival watch, then the
//   input tap, into the compositor's frame store;
// - the listen device's thread ("Tessary listen"): pulls the listen output;
// - after the bus, each sink's own: the recorder's queues, "Tessary part writer", "Tessary
//   stream pictures <size>" and "… sound", a "Tessary destination" per link and the sockets on
//   "Tessary net".
// Nothing on the render or mix thread allocates, waits for a lock or logs per frame or block:
// plans cross through the compositor's and the sound engine's plan swaps, counters are atomics,
// hand-overs go through preallocated inboxes, and the few locks are `UnfairLock`s held for a
// few words. The compositor's fallback notes reach the log through a line queue of their own.
class StreamEngine {
 public:
  using Settings = EngineSettings;
  using Plans = EnginePlans;
  using Keys = std::unordered_set<StreamBase::InputKey>;
  using Sink = RenderKit::Renderer::Sink;
  // Makes the input maker from the sound engine, so that inputs write into its rings.
  using Inputs =
      std::function<std::shared_ptr<InputKit::InputMaker>(std::shared_ptr<SoundKit::SoundEngine>)>;
  struct Tickers {
    std::shared_ptr<StreamBase::Ticker> video;
    std::shared_ptr<StreamBase::Ticker> sound;

    // The studio's own: the compositor's on "Tessary render" (the compositor asks for
    // real-time scheduling itself) and the mix loop's on "Tessary mix", a real-time thread.
    static Tickers host();
  };

  // Builds and wires everything; starts nothing. `main` and `heat` outlive the engine.
  StreamEngine(Settings settings, InputKit::SourceRegistry sources, SoundKit::SoundSettings sound,
               std::shared_ptr<StreamBase::GraphicDrawer> graphics,
               std::shared_ptr<RenderKit::DrawBackend> backend, const Inputs& inputs,
               Tickers tickers, RenderKit::RenderClock clock, Platform::MainQueue& main,
               Platform::ThermalSource& heat);
  ~StreamEngine();
  StreamEngine(const StreamEngine&) = delete;
  StreamEngine& operator=(const StreamEngine&) = delete;

  // --- Life ------------------------------------------------------------------------------
  // Hands the compositor the thermal state and every later change of it, then starts the
  // compositor and the mix loop; once only.
  void start();
  // Stops the tickers and the compositor, ends the thermal observation, and stops every input;
  // `done` runs on the main queue once all have stopped. Nothing when not running.
  void stop(std::function<void()> done);
  // For a studio that closes: stops listening, the tickers and the compositor, ends the thermal
  // observation and stops every input, waiting at most `inputWait` seconds for them to let
  // their devices go. The engine is not started again.
  void shutdown();
  static constexpr double inputWait = 2;

  // --- Plans and inputs ------------------------------------------------------------------
  // Executes new plans; no `nextMix` keeps the one applied before. While a live fade runs,
  // the Next monitor keeps its plan until the fade has ended.
  void apply(StreamBase::RenderPlan live, StreamBase::RenderPlan next, StreamBase::MixPlan mix,
             std::optional<StreamBase::MixPlan> nextMix);
  void setSources(InputKit::SourceRegistry registry);
  void setSoundSettings(SoundKit::SoundSettings settings);
  // Tells every running input whether it is on air, and the length of the fade running.
  void onAir(const Keys& keys, double seconds);

  // The inputs that must run, and those whose pictures somebody sees.
  Keys needed() const;
  Keys seen() const;

  // --- Questions about inputs --------------------------------------------------------------
  std::optional<StreamBase::InputHealth> health(const StreamBase::InputKey& key) const;
  InputKit::ArrivalLag lag(const StreamBase::InputKey& key) const;
  std::optional<std::uint64_t> look(const StreamBase::InputKey& key) const;
  std::optional<bool> isBlack(const StreamBase::InputKey& key) const;
  std::vector<SoundKit::NotHeard> notHeard() const;
  template <class T>
  std::shared_ptr<T> control(const StreamBase::InputKey& key) const {
    return runtime_.control<T>(key);
  }

  // --- Sources ---------------------------------------------------------------------------
  void remake(const StreamBase::SourceID& id);
  void follow(const StreamBase::SourceID& id, InputKit::InputConfig config);
  void reconnect(const StreamBase::SourceID& id);
  void reconnect(const StreamBase::InputKey& key);

  // The moment a program operation is stamped with: the compositor's next stamp.
  SceneCore::Moment moment(const SceneCore::Calendar& calendar) const;

  // --- Monitors, previews, listening and input control -------------------------------------
  // Attaches a picture sink to a target; Live monitors are held back by `monitorDelay`. The
  // sink is called off the main queue. Numbers start at 1 and are never used twice.
  int monitor(const StreamBase::RenderTarget& target, Sink sink);
  void stopMonitor(int id);
  void showStill(StreamBase::RenderPlan plan, const StreamBase::SceneID& scene, bool moving,
                 std::optional<std::int64_t> width);
  void forgetStill(const StreamBase::SceneID& scene);
  // Opens the listen device on that output (none: the default) and plays the choice on it.
  Platform::Expected<void> startListening(SoundKit::ListenChoice choice, float volume,
                                          const std::optional<std::string>& output);
  void setListen(SoundKit::ListenChoice choice, float volume);
  void stopListening();
  // Listening on an output the caller plays itself (none: stops listening to it): what
  // `startListening` does with its device's output.
  void listen(std::shared_ptr<SoundKit::ListenOutput> output, SoundKit::ListenChoice choice,
              float volume);
  void hearPageHere(const std::optional<StreamBase::SourceID>& id);
  void watch(const StreamBase::InputKey& picture, const StreamBase::InputKey& sound,
             InputTap::Pictures pictures, std::shared_ptr<SoundKit::SourceTap> blocks);
  void stopWatching();
  void keepRunning(Keys keys);
  void keepBrowsing(std::optional<StreamBase::SourceID> id);
  // From the next picture on, the pictures of the source's running input also go to
  // `pictures`, following the source to each new revision; none hands them to nobody. Beside
  // `watch`: the browse window's page and the clap check are watched at once.
  void watchBrowsed(std::optional<StreamBase::SourceID> id, InputTap::Pictures pictures);
  // How late Live monitors are shown: the listen delay, at most the longest monitor delay; 0
  // while nothing is listened to.
  double monitorDelay() const;

  // --- Parts -----------------------------------------------------------------------------
  // What the engine was built with, such as the sound server it listens through.
  const Settings& settings() const { return settings_; }
  RenderKit::Renderer& renderer() const { return *renderer_; }
  SoundKit::SoundEngine& sound() const { return *sound_; }
  OutputKit::ProgramBus& bus() const { return *bus_; }
  const InputTap& tap() const { return *tap_; }
  const Plans& plans() const { return plans_; }
  bool nextWaits() const { return nextWaits_; }
  bool isRunning() const { return isRunning_; }
  const InputKit::SourceRegistry& sources() const { return sources_; }
  // The sound settings in force, observed: a view that reads them follows their changes,
  // whoever makes them.
  const SoundKit::SoundSettings& soundSettings() const { return soundSettings_.get(); }
  const Keys& running() const { return running_; }
  bool isListening() const { return listening_.has_value(); }
  bool hasListenDevice() const { return listenDevice_ != nullptr; }
  bool isObservingHeat() const { return heatObserved_; }
  // The computer's thermal state, read now.
  Platform::ThermalState heatNow() const { return thermal_.thermalState(); }

 private:
  struct Listening {
    std::shared_ptr<SoundKit::ListenOutput> output;
    SoundKit::SoundEngine::Token token;
  };
  struct LiveMonitor {
    int id;
    Sink sink;
    RenderKit::Renderer::Token token;
  };
  struct Watched {
    StreamBase::InputKey picture;
    StreamBase::InputKey sound;
    SoundKit::SoundEngine::Token token;
  };

  void need();
  std::optional<StreamBase::InputKey> browsedKey() const;
  // Points the tap's browse watcher at the watched source's current revision.
  void aimBrowseWatch();
  void stopTicking();
  void endHeat();

  // Declared in the order they are built.
  const std::shared_ptr<OutputKit::ProgramBus> bus_;
  Plans plans_;
  bool nextWaits_ = false;
  std::map<StreamBase::SceneID, StreamBase::RenderPlan> scenes_;
  std::set<StreamBase::SceneID> movingScenes_;
  Keys running_;
  std::optional<Listening> listening_;
  std::vector<LiveMonitor> monitors_;
  std::map<int, RenderKit::Renderer::Token> otherMonitors_;
  std::unique_ptr<ListenDevice> listenDevice_;
  std::optional<Watched> watched_;
  Keys kept_;
  std::optional<StreamBase::SourceID> browsed_;
  struct BrowseWatch {
    StreamBase::SourceID source;
    InputTap::Pictures pictures;
    std::optional<StreamBase::InputKey> aimed;
  };
  std::optional<BrowseWatch> browseWatch_;
  int monitorCount_ = 0;
  bool isRunning_ = false;
  bool heatObserved_ = false;
  const Settings settings_;
  const Tickers tickers_;
  Platform::MainQueue& main_;
  Platform::ThermalSource& thermal_;
  const Platform::Logger log_;
  // Whether Live shows its fallback, as the compositor notes it on the render thread.
  struct FallbackNote {
    bool shows = false;
  };
  Platform::LineQueue<FallbackNote> fallbackNotes_;
  const std::shared_ptr<RenderKit::Renderer> renderer_;
  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<InputTap> tap_;
  InputKit::InputRuntime runtime_;
  MixLoop mix_;
  InputKit::SourceRegistry sources_;
  // The main queue's; the mix thread reads the sound engine's own copy, handed over through
  // its plan swap.
  Platform::Observable<SoundKit::SoundSettings> soundSettings_;
  const RenderKit::RenderClock clock_;
  const double longestMonitorDelay_;
  Platform::PowerObservation heat_;
  // What delayed work holds weakly: gone with the engine.
  const std::shared_ptr<StreamEngine*> self_;
};

// The moment of the compositor's next stamp, on the wall clock of the clock given.
SceneCore::Moment nextMoment(const RenderKit::Renderer& renderer,
                             const RenderKit::RenderClock& clock,
                             const SceneCore::Calendar& calendar);

}  // namespace StreamEngine
