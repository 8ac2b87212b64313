/*
 * Turns plans, sources and viewers' wishes into work for the renderer, the sound engine and the
 * input runtime. Inputs deliver through the tap to the renderer, whose Live pictures go to the
 * program bus. Changes to the plans, the sources or the watched, kept and browsed inputs end in
 * `need`, which works out afresh which inputs must run, starts and drops accordingly, and tells
 * each running input whether it is seen. Work finished later reaches the engine through a weak
 * pointer to `self_`, so it leaves a destroyed engine alone.
 */
#include "StreamEngine/Engine/StreamEngine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "InputKit/Contract/Input.h"
#include "StreamBase/HostTicker.h"
#include "StreamEngine/Engine/OnMain.h"
#include "SupportKit/SupportLog.h"

namespace StreamEngine {

namespace {

using StreamBase::Draw;
using StreamBase::InputKey;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

// Room for the compositor's notes of its live fallback.
constexpr std::size_t fallbackNotes = 16;

void addInputs(const std::vector<Draw>& draws, StreamEngine::Keys& into) {
  for (const Draw& draw : draws) {
    // A draw whose source is not an input gives null here and adds nothing.
    if (const InputKey* input = draw.source.input()) into.insert(*input);
  }
}

// Every input a plan draws: its steps and fallback, and the side fading out with its fallback.
void addDrawn(const RenderPlan& plan, StreamEngine::Keys& into) {
  addInputs(plan.draws, into);
  addInputs(plan.fallback, into);
  if (plan.transition) {
    addInputs(plan.transition->from, into);
    addInputs(plan.transition->fromFallback, into);
  }
}

// The inputs of a plan somebody sees: its steps and the side fading out, not the fallbacks.
void addSeen(const RenderPlan& plan, StreamEngine::Keys& into) {
  addInputs(plan.draws, into);
  if (plan.transition) addInputs(plan.transition->from, into);
}

void joinIfHosted(StreamBase::Ticker& ticker) {
  // The engine can be given tickers of another type; the cast is then null and there is nothing to
  // join.
  if (auto* hosted = dynamic_cast<StreamBase::HostTicker*>(&ticker)) hosted->join();
}

}  // namespace

StreamEngine::Tickers StreamEngine::Tickers::host() {
  return {std::make_shared<StreamBase::HostTicker>(false, "Tessary render"),
          std::make_shared<StreamBase::HostTicker>(true, "Tessary mix")};
}

StreamEngine::StreamEngine(Settings settings, InputKit::SourceRegistry sources,
                           SoundKit::SoundSettings sound,
                           std::shared_ptr<StreamBase::GraphicDrawer> graphics,
                           std::shared_ptr<RenderKit::DrawBackend> backend, const Inputs& inputs,
                           Tickers tickers, RenderKit::RenderClock clock, Platform::MainQueue& main,
                           Platform::ThermalSource& heat)
    : bus_(std::make_shared<OutputKit::ProgramBus>()),
      settings_(std::move(settings)),
      tickers_(std::move(tickers)),
      main_(main),
      thermal_(heat),
      log_(SupportKit::SupportLog::logger("StreamEngine")),
      fallbackNotes_(
          "Tessary engine notes", log_, fallbackNotes,
          [](const FallbackNote& note, const Platform::Logger& log) {
            log.notice(std::string("Live ") +
                       (note.shows ? "shows the Holding slide: every picture of its scene "
                                     "is gone"
                                   : "shows its scene again"));
          }),
      renderer_(std::make_shared<RenderKit::Renderer>(
          settings_.canvas, StreamBase::FrameCadence::fps30, tickers_.video, std::move(backend),
          std::move(graphics), settings_.render, clock)),
      sound_(std::make_shared<SoundKit::SoundEngine>(sound)),
      tap_(std::make_shared<InputTap>(renderer_, settings_.look, settings_.black)),
      runtime_(tap_, inputs(sound_), main),
      mix_(sound_, tickers_.sound),
      sources_(std::move(sources)),
      soundSettings_(std::move(sound)),
      clock_(std::move(clock)),
      longestMonitorDelay_(settings_.render.longestMonitorDelay),
      self_(std::make_shared<StreamEngine*>(this)) {
  // The callback holds the bus by a shared pointer of its own, so it does not depend on the
  // engine's lifetime.
  renderer_->attach(RenderTarget::live(), 0,
                    [bus = bus_](const StreamBase::VideoFrame& frame) { bus->video(frame); });
  sound_->attachProgram(bus_);
  // Called on the render thread: the note is only queued there.
  renderer_->whenFallbackChanges([this](bool shows) { fallbackNotes_.say(FallbackNote{shows}); });
}

StreamEngine::~StreamEngine() {
  endHeat();
  // Both tickers are told to stop before either is joined below, so the joins come after the last
  // order to tick.
  stopTicking();
  // The callback set in the constructor holds a bare `this`, so it must be taken off before the
  // members it uses are destroyed.
  renderer_->whenFallbackChanges(nullptr);
  joinIfHosted(*tickers_.sound);
  joinIfHosted(*tickers_.video);
  if (listenDevice_) listenDevice_->stop();
}

// --- Life ----------------------------------------------------------------------------------

void StreamEngine::start() {
  // A second start would register another heat observer and start both loops again.
  if (isRunning_) return;
  isRunning_ = true;
  // Sets the heat as it is now, so the renderer need not wait for the observer's first call.
  renderer_->setHeat(thermal_.thermalState());
  // The handler refers to the heat source by reference, so that source must outlive the
  // observation, which `endHeat` ends.
  heat_ = thermal_.observeThermalState(
      [renderer = renderer_, &thermal = thermal_] { renderer->setHeat(thermal.thermalState()); });
  heatObserved_ = true;
  renderer_->start();
  mix_.start();
}

void StreamEngine::stop(std::function<void()> done) {
  // An engine that is not running has no inputs to wait for here: `done` runs at once, inside this
  // call.
  if (!isRunning_) {
    if (done) done();
    return;
  }
  isRunning_ = false;
  endHeat();
  stopTicking();
  runtime_.stopAll([weak = std::weak_ptr<StreamEngine*>(self_), done = std::move(done)] {
    // `running_` is cleared only if the engine still exists, while `done` runs either way. With
    // the set empty, the next `need` finds no dropped inputs to forget.
    if (const auto self = weak.lock()) (*self)->running_.clear();
    if (done) done();
  });
}

void StreamEngine::shutdown() {
  // Unlike `stop`, this has no early return for an engine that is not running, and it waits for
  // the inputs here instead of reporting back later.
  isRunning_ = false;
  stopListening();
  stopTicking();
  // Capture devices are exclusive: a studio opened next needs them let go of.
  endHeat();
  runtime_.stopAll([] {});
  // The wait is bounded by `inputWait`; when it runs out, the fact is logged and the shutdown goes
  // on.
  if (!runtime_.waitForStops(inputWait)) {
    log_.error("inputs still stopping after " + std::to_string(inputWait) + " s at shutdown");
  }
  running_.clear();
}

void StreamEngine::stopTicking() {
  // The mix loop has no stop of its own, so its ticker is stopped directly.
  tickers_.sound->stop();
  renderer_->stop();
}

void StreamEngine::endHeat() {
  heat_.end();
  heatObserved_ = false;
}

// --- Plans and inputs ------------------------------------------------------------------------

void StreamEngine::apply(RenderPlan live, RenderPlan next, StreamBase::MixPlan mix,
                         std::optional<StreamBase::MixPlan> nextMix) {
  plans_.live = std::move(live);
  plans_.next = std::move(next);
  plans_.mix = std::move(mix);
  // Without a new value the earlier next mix stays in force and goes on keeping its inputs
  // running.
  if (nextMix) plans_.nextMix = std::move(*nextMix);
  renderer_->setPlan(plans_.live, RenderTarget::live());
  sound_->setPlan(plans_.mix);

  const Platform::MediaTime now = clock_.now().host;
  if (const auto& fade = plans_.live.transition) {
    const Platform::MediaTime end = fade->start.advanced(fade->seconds);
    // While Live is fading, the renderer gets Next's plan only when the fade ends. For a fade of
    // 0.5 s that starts at 100.0, applied at 100.2, the work below is scheduled 0.3 s ahead.
    if (now < end) {
      nextWaits_ = true;
      onMain(main_, end.seconds(now),
             [weak = std::weak_ptr<StreamEngine*>(self_), fading = plans_.live] {
               const auto self = weak.lock();
               if (!self) return;
               StreamEngine& engine = **self;
               // Another `apply` may have come since. If Next is no longer waiting, or Live has a
               // different plan, this call is out of date and does nothing. Otherwise it sends the
               // Next plan held now, not the one from when it was scheduled.
               if (!engine.nextWaits_ || !(engine.plans_.live == fading)) return;
               engine.nextWaits_ = false;
               engine.renderer_->setPlan(engine.plans_.next, RenderTarget::next());
             });
      // The inputs do not wait for the fade: those of the new Next are already counted in, so they
      // can be running when its plan is set.
      need();
      return;
    }
  }
  // Cancels a Next still waiting from an earlier fade; its scheduled work then finds the flag
  // down.
  nextWaits_ = false;
  renderer_->setPlan(plans_.next, RenderTarget::next());
  need();
}

void StreamEngine::setSources(InputKit::SourceRegistry registry) {
  sources_ = std::move(registry);
  need();
}

void StreamEngine::setSoundSettings(SoundKit::SoundSettings settings) {
  sound_->setSettings(settings);
  // Told once the sound engine has them, so that a watcher reads what is heard.
  soundSettings_.set(std::move(settings));
}

void StreamEngine::onAir(const Keys& keys, double seconds) {
  // Every running input is told, also those that are not on air, so one that leaves the air hears
  // of it. Keys that are not running are ignored.
  for (const InputKey& key : running_) {
    if (const auto input = runtime_.control<InputKit::Input>(key)) {
      input->onAir(keys.contains(key), seconds);
    }
  }
}

std::optional<InputKey> StreamEngine::browsedKey() const {
  if (!browsed_) return std::nullopt;
  // Only the source's ID is stored, so the key is looked up at each use and follows the registry
  // when the source's current key changes.
  const auto entry = sources_.entry(*browsed_);
  if (!entry) return std::nullopt;
  return entry->key();
}

StreamEngine::Keys StreamEngine::needed() const {
  Keys keys;
  addDrawn(plans_.live, keys);
  addDrawn(plans_.next, keys);
  for (const auto& [scene, plan] : scenes_) {
    addInputs(plan.draws, keys);
    addInputs(plan.fallback, keys);
  }
  if (watched_) {
    keys.insert(watched_->picture);
    keys.insert(watched_->sound);
  }
  keys.insert(kept_.begin(), kept_.end());
  if (const auto browsed = browsedKey()) keys.insert(*browsed);
  // Every image in the registry is needed, whether or not a plan draws it.
  for (const auto& entry : sources_.entries()) {
    if (entry.config().kind() == InputKit::InputConfig::Case::image) keys.insert(entry.key());
  }
  // Sound devices and app sounds named in the Live mix run even at gain 0. The loop after this one
  // takes other kinds, and everything in the next mix, only above 0: a device at gain 0 in both
  // mixes runs, but one at 0 in the next mix alone does not.
  for (const auto& [key, gain] : plans_.mix.gains) {
    const auto config = sources_.config(key);
    if (!config) continue;
    const auto kind = config->kind();
    if (kind == InputKit::InputConfig::Case::soundDevice ||
        kind == InputKit::InputConfig::Case::appSound) {
      keys.insert(key);
    }
  }
  for (const auto* mix : {&plans_.mix, &plans_.nextMix}) {
    for (const auto& [key, gain] : mix->gains) {
      if (gain.linear > 0) keys.insert(key);
    }
  }
  return keys;
}

StreamEngine::Keys StreamEngine::seen() const {
  // Narrower than `needed`: fallbacks, scenes that are not moving and inputs wanted only for their
  // sound are left out.
  Keys keys;
  addSeen(plans_.live, keys);
  addSeen(plans_.next, keys);
  for (const auto& scene : movingScenes_) {
    if (const auto found = scenes_.find(scene); found != scenes_.end()) {
      addSeen(found->second, keys);
    }
  }
  keys.insert(kept_.begin(), kept_.end());
  if (watched_) keys.insert(watched_->picture);
  if (const auto browsed = browsedKey()) keys.insert(*browsed);
  return keys;
}

void StreamEngine::need() {
  Keys keys = needed();
  // The tap opens before the runtime is told, so a new input's first pictures are not turned away.
  // It also shuts out dropped inputs before they are forgotten below, so that later deliveries do
  // not bring their pictures back.
  tap_->allow(keys);
  runtime_.need(keys, sources_);
  // `running_` still holds the previous set here. If A and B ran and B and C are needed now, A is
  // forgotten everywhere, B is left as it is and C is new.
  for (const InputKey& key : running_) {
    if (keys.contains(key)) continue;
    renderer_->forget(key);
    tap_->forget(key);
    sound_->remove(key);
  }
  sources_.release(keys);
  running_ = std::move(keys);
  // A change of sources may have given the browsed page another key, so its watcher is aimed
  // again.
  aimBrowseWatch();
  const Keys watchedNow = seen();
  for (const InputKey& key : running_) {
    if (const auto input = runtime_.control<InputKit::Input>(key)) {
      input->seen(watchedNow.contains(key));
    }
  }
}

// --- Questions about inputs ------------------------------------------------------------------

std::optional<StreamBase::InputHealth> StreamEngine::health(const InputKey& key) const {
  return runtime_.health(key);
}

InputKit::ArrivalLag StreamEngine::lag(const InputKey& key) const { return runtime_.lag(key); }

std::optional<std::uint64_t> StreamEngine::look(const InputKey& key) const {
  return tap_->look(key);
}

std::optional<bool> StreamEngine::isBlack(const InputKey& key) const { return tap_->isBlack(key); }

std::vector<SoundKit::NotHeard> StreamEngine::notHeard() const {
  std::vector<SoundKit::NotHeard> list = sound_->notHeard();
  for (const auto& [id, source] : soundSettings().sources) {
    if (!source.mustBeHeard) continue;
    const auto entry = sources_.entry(id);
    if (!entry || !entry->config().isSoundDevice()) continue;
    const auto health = runtime_.health(entry->key());
    // A device without a health report is not called missing; only no signal or a failure counts.
    if (!health) continue;
    const auto kind = health->kind();
    if (kind != StreamBase::InputHealth::Case::noSignal &&
        kind != StreamBase::InputHealth::Case::failed) {
      continue;
    }
    // The sound engine may already list this source for another reason. That entry is replaced, so
    // the source appears once, as missing.
    std::erase_if(list, [&id = id](const SoundKit::NotHeard& each) { return each.source == id; });
    list.push_back({id, SoundKit::NotHeard::Reason::missing});
  }
  return list;
}

// --- Sources ---------------------------------------------------------------------------------

void StreamEngine::remake(const StreamBase::SourceID& id) {
  const auto entry = sources_.entry(id);
  if (!entry) return;
  for (const auto& [revision, config] : entry->configs) runtime_.replace({id, revision}, sources_);
}

void StreamEngine::follow(const StreamBase::SourceID& id, InputKit::InputConfig config) {
  // Read before the registry changes, to be compared with the new configs below.
  const auto before = sources_.entry(id);
  if (!before) return;
  sources_.follow(id, std::move(config));
  for (const auto& [revision, was] : before->configs) {
    const InputKey key(id, revision);
    const auto now = sources_.config(key);
    // Only revisions whose config changed or went away are replaced; the others keep running
    // undisturbed.
    if (!now || !(*now == was)) runtime_.replace(key, sources_);
  }
  need();
}

void StreamEngine::reconnect(const StreamBase::SourceID& id) {
  const auto entry = sources_.entry(id);
  if (!entry) return;
  for (const auto& [revision, config] : entry->configs) runtime_.reconnect({id, revision});
}

void StreamEngine::reconnect(const InputKey& key) { runtime_.reconnect(key); }

SceneCore::Moment StreamEngine::moment(const SceneCore::Calendar& calendar) const {
  return nextMoment(*renderer_, clock_, calendar);
}

SceneCore::Moment nextMoment(const RenderKit::Renderer& renderer,
                             const RenderKit::RenderClock& clock,
                             const SceneCore::Calendar& calendar) {
  const Platform::MediaTime host = renderer.nextStamp();
  const RenderKit::RenderClock::Reading now = clock.now();
  // Host and wall time come from one reading, and the wall time is moved by the gap to the next
  // picture. With that picture at 100.02, and a reading of 100.00 on the host and 12:00:00.00 on
  // the wall, the moment's wall time is 12:00:00.02.
  return {host, now.wall.advanced(host.seconds(now.host)), calendar};
}

// --- Monitors, previews, listening and input control ---------------------------------------

double StreamEngine::monitorDelay() const {
  if (!listening_) return 0;
  // Live pictures are held back to match the sound being listened to, up to the renderer's limit:
  // with a limit of 1.0 s and an output delay of 1.4 s, they wait 1.0 s.
  return std::min(longestMonitorDelay_, listening_->output->delay);
}

int StreamEngine::monitor(const RenderTarget& target, Sink sink) {
  const int id = ++monitorCount_;
  // A Live monitor's sink is kept, because `listen` must attach it again when the delay changes.
  // Other targets are never delayed, so their token is enough.
  if (target == RenderTarget::live()) {
    const auto token = renderer_->attach(target, monitorDelay(), sink);
    monitors_.push_back({id, std::move(sink), token});
  } else {
    otherMonitors_.emplace(id, renderer_->attach(target, 0, std::move(sink)));
  }
  return id;
}

void StreamEngine::stopMonitor(int id) {
  // An ID is in one of the two lists at most, and an unknown one changes nothing.
  if (const auto found = otherMonitors_.find(id); found != otherMonitors_.end()) {
    renderer_->detach(found->second);
    otherMonitors_.erase(found);
  }
  const auto live = std::find_if(monitors_.begin(), monitors_.end(),
                                 [id](const LiveMonitor& each) { return each.id == id; });
  if (live != monitors_.end()) {
    renderer_->detach(live->token);
    monitors_.erase(live);
  }
}

void StreamEngine::showStill(RenderPlan plan, const StreamBase::SceneID& scene, bool moving,
                             std::optional<std::int64_t> width) {
  const RenderTarget target = RenderTarget::scene(scene);
  scenes_.insert_or_assign(scene, plan);
  renderer_->setPlan(std::move(plan), target);
  // This only turns movement on; the scene's mark goes away with `forgetStill`. In the same way, a
  // missing width leaves the width as it was.
  if (moving) {
    renderer_->setMoving(true, target);
    movingScenes_.insert(scene);
  }
  if (width) renderer_->setWidth(*width, target);
  need();
}

void StreamEngine::forgetStill(const StreamBase::SceneID& scene) {
  scenes_.erase(scene);
  movingScenes_.erase(scene);
  renderer_->forget(RenderTarget::scene(scene));
  need();
}

void StreamEngine::listen(std::shared_ptr<SoundKit::ListenOutput> output,
                          SoundKit::ListenChoice choice, float volume) {
  // The old output is detached first, so that two are never attached through this engine at once.
  if (listening_) sound_->detach(listening_->token);
  if (output) {
    const auto token = sound_->attachListen(output);
    listening_ = Listening{output, token};
    if (output->delay > longestMonitorDelay_) {
      log_.error("the listen delay " + std::to_string(output->delay) +
                 " s is longer than the monitor can wait: Live is shown " +
                 std::to_string(output->delay - longestMonitorDelay_) + " s early");
    }
  } else {
    listening_.reset();
  }
  sound_->listen(std::move(choice), volume);
  const double delay = monitorDelay();
  // The delay is given when a sink is attached, so each Live monitor is detached and attached
  // anew. Its new token replaces the old one, which `stopMonitor` could no longer use.
  for (LiveMonitor& each : monitors_) {
    renderer_->detach(each.token);
    each.token = renderer_->attach(RenderTarget::live(), delay, each.sink);
  }
}

Platform::Expected<void> StreamEngine::startListening(SoundKit::ListenChoice choice, float volume,
                                                      const std::optional<std::string>& output) {
  // The old device is let go of before the new one is opened, so a failed opening leaves listening
  // off.
  stopListening();
  auto opened = ListenDevice::open(output, settings_.soundServer);
  if (!opened) return tl::unexpected(opened.error());
  listenDevice_ = std::move(*opened);
  listen(listenDevice_->output(), std::move(choice), volume);
  return {};
}

void StreamEngine::setListen(SoundKit::ListenChoice choice, float volume) {
  // Without an output the choice is dropped, not kept for later.
  if (listening_) sound_->listen(std::move(choice), volume);
}

void StreamEngine::stopListening() {
  // The output is detached from the sound engine before its device stops. With no device open this
  // still puts the choice back to the program and the monitors to no delay.
  listen(nullptr, SoundKit::ListenChoice::program(), 1);
  if (listenDevice_) {
    listenDevice_->stop();
    listenDevice_.reset();
  }
}

void StreamEngine::hearPageHere(const std::optional<StreamBase::SourceID>& id) {
  runtime_.hearPageHere(id);
}

void StreamEngine::watch(const InputKey& picture, const InputKey& sound,
                         InputTap::Pictures pictures, std::shared_ptr<SoundKit::SourceTap> blocks) {
  // There is one watch at a time; the earlier one's sound tap is detached before its token is
  // overwritten.
  stopWatching();
  const auto token = sound_->attachSource(sound, std::move(blocks));
  // Set before `need`, which reads it to keep both inputs running and let them through the tap.
  watched_ = Watched{picture, sound, token};
  tap_->watch(picture, std::move(pictures));
  need();
}

void StreamEngine::stopWatching() {
  if (!watched_) return;
  tap_->watch(std::nullopt, nullptr);
  sound_->detach(watched_->token);
  watched_.reset();
  need();
}

void StreamEngine::keepRunning(Keys keys) {
  // The new set replaces the old one: an input left out stops unless something else needs it.
  kept_ = std::move(keys);
  need();
}

void StreamEngine::keepBrowsing(std::optional<StreamBase::SourceID> id) {
  browsed_ = std::move(id);
  need();
}

void StreamEngine::watchBrowsed(std::optional<StreamBase::SourceID> id,
                                InputTap::Pictures pictures) {
  browseWatch_.reset();
  // Nothing is handed to the old watcher while the new one is being set up. This method does not
  // make the page run; `keepBrowsing` does.
  tap_->watchBrowsed(std::nullopt, nullptr);
  if (!id) return;
  browseWatch_ = BrowseWatch{std::move(*id), std::move(pictures), std::nullopt};
  aimBrowseWatch();
}

void StreamEngine::aimBrowseWatch() {
  if (!browseWatch_) return;
  std::optional<InputKey> key;
  if (const auto entry = sources_.entry(browseWatch_->source)) key = entry->key();
  // `need` comes here at every change, so an unchanged aim returns early and the tap keeps its
  // watcher. If the source is gone the key is empty, which clears the watcher until the source is
  // back.
  if (key == browseWatch_->aimed) return;
  browseWatch_->aimed = key;
  tap_->watchBrowsed(key, browseWatch_->pictures);
}

}  // namespace StreamEngine
