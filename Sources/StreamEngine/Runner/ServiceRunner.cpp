/*
 * Builds the runner around an engine and connects it to the program controller. The controller
 * answers through its effects: operations are logged, events refresh the crash journal or tell the
 * engine what is on air, and plans go to the engine with the Next mix added. Effects that reach
 * back to the runner hold a weak handle, so they can outlive it. launch has to finish before
 * goLive accepts a service: it prepares the recovery, repairs the recordings and then marks the
 * runner ready.
 */
#include "StreamEngine/Runner/ServiceRunner.h"

#include <utility>

#include "OutputKit/Recorder/Repair.h"
#include "StreamEngine/Engine/OnMain.h"
#include "StreamEngine/Records/LoggedOperation.h"
#include "StreamEngine/Runner/HostCalendar.h"
#include "SupportKit/SupportLog.h"

namespace StreamEngine {

namespace {

// Without given settings, records into the place's folder at high quality. The canvas is
// overwritten even in given settings, so a recording has the size the renderer draws.
OutputKit::Recorder::Settings recordingSettings(std::optional<OutputKit::Recorder::Settings> given,
                                                const RunnerPlace& place,
                                                StreamBase::CanvasSize canvas) {
  OutputKit::Recorder::Settings settings =
      given ? std::move(*given)
            : OutputKit::Recorder::Settings(place.recordings, OutputKit::RecordingQuality::high,
                                            OutputKit::SoundQuality::high);
  settings.canvas = canvas;
  return settings;
}

// Gives the core the registry's revisions to start from. Both must count from the same numbers,
// since change later compares them and plans name inputs by revision.
std::map<StreamBase::SourceID, std::int64_t> revisionsOf(const InputKit::SourceRegistry& sources) {
  std::map<StreamBase::SourceID, std::int64_t> revisions;
  for (const InputKit::SourceEntry& entry : sources.entries()) {
    revisions.emplace(entry.id, entry.revision);
  }
  return revisions;
}

}  // namespace

ServiceRunner::ServiceRunner(StreamEngine& engine, SceneCore::SceneSetup setup,
                             SceneCore::SoundPage sound, Place place,
                             std::shared_ptr<ChurchWeek> week,
                             std::optional<OutputKit::Recorder::Settings> recording,
                             OutputKit::StreamOutput::Settings streaming,
                             OutputKit::StreamKeys keys, Clock now, Platform::MainQueue& main,
                             Platform::ThermalSource& heat, RunOutputs outputs)
    : engine_(engine),
      main_(main),
      thermal_(heat),
      place_(std::move(place)),
      week_(std::move(week)),
      streaming_(std::move(streaming)),
      keys_(std::move(keys)),
      now_(std::move(now)),
      outputs_(std::move(outputs)),
      logger_(SupportKit::SupportLog::logger("StreamEngine")),
      recording_(recordingSettings(std::move(recording), place_, engine.renderer().canvas())),
      journal_(place_.journal, journalHeartbeat, nullptr, now_),
      recovery_(std::make_unique<Recovery>(journal_, now_, main_)),
      self_(std::make_shared<ServiceRunner*>(this)) {
  // The recovery lives and dies with the runner.
  recovery_->written = [this](const Platform::Expected<void>& outcome) {
    journalWritten(outcome);
  };
  // Saved before the setup is moved into the scene state below; afterwards it would no longer hold
  // the scenes.
  if (week_) {
    week_->save(setup);
    week_->save(engine_.soundSettings());
  }
  SceneCore::SceneState scenes(std::move(setup), engine_.renderer().canvas());
  const SceneCore::Calendar calendar = hostCalendar();
  SceneCore::CoreState state(std::move(scenes), revisionsOf(engine_.sources()),
                             engine_.moment(calendar));
  // The controller applies its first plans before it is stored, when its effects cannot reach
  // the runner yet: they carry no Next mix plan, so the plans are applied once more with it.
  controller_ = std::make_unique<ProgramController>(
      std::move(state), std::move(sound), [&engine, calendar] { return engine.moment(calendar); },
      effects());
  const EnginePlans& plans = engine_.plans();
  // controller_ is set by now, so this time applyPlans can work out the Next mix.
  applyPlans(plans.live, plans.next, plans.mix);
}

// The engine is only referenced and may live on, so its bus must not keep this runner's outputs.
// This detaches them without stopping them; end and shutdown do the stopping.
ServiceRunner::~ServiceRunner() { detachOutputs(); }

// Saving and delayed work capture the week and the main queue directly, since they need nothing
// else from the runner. The others look the runner up at each call.
ProgramController::Effects ServiceRunner::effects() {
  const Weak weak = self_;
  ProgramController::Effects effects;
  effects.log = [weak](const ProgramController::Operation& operation,
                       const std::optional<ProgramController::Refusal>& refusal) {
    if (const Self self = weak.lock()) (*self)->logOperation(operation, refusal);
  };
  effects.events = [weak](const ProgramController::Events& events) {
    if (const Self self = weak.lock()) (*self)->takeEvents(events);
  };
  effects.save = [week = week_](const SceneCore::SceneSetup& setup) {
    if (week) week->save(setup);
  };
  effects.apply = [weak, &engine = engine_](const StreamBase::RenderPlan& live,
                                            const StreamBase::RenderPlan& next,
                                            const StreamBase::MixPlan& mix) {
    if (const Self self = weak.lock()) {
      (*self)->applyPlans(live, next, mix);
    } else {
      // The engine still gets the plans once the runner is gone, though without a Next mix, as
      // that comes from the runner's controller.
      engine.apply(live, next, mix, std::nullopt);
    }
  };
  effects.after = [&main = main_](double seconds, std::function<void()> work) {
    onMain(main, seconds, std::move(work));
  };
  return effects;
}

void ServiceRunner::applyPlans(const StreamBase::RenderPlan& live,
                               const StreamBase::RenderPlan& next, const StreamBase::MixPlan& mix) {
  std::optional<StreamBase::MixPlan> nextMix;
  // Null while the controller is being constructed and already applies its first plans; these go
  // out without a Next mix.
  if (controller_) {
    nextMix = controller_->state().mixPlan(StreamBase::RenderTarget::next(), controller_->sound());
  }
  engine_.apply(live, next, mix, std::move(nextMix));
}

// Refused operations are logged too, with the reason. Any operation may have changed the scene on
// Live, so noteOnLive follows each one and writes only if the type differs.
void ServiceRunner::logOperation(const ProgramController::Operation& operation,
                                 const std::optional<ProgramController::Refusal>& refusal) {
  std::optional<std::string> refused;
  if (refusal) refused = std::string(SceneCore::rawValue(*refusal));
  write(LoggedOperation{operation, std::move(refused)});
  noteOnLive();
}

// Only two kinds of event matter here: a changed Live refreshes the journal, and inputs going on
// air are passed to the engine. Other events are skipped.
void ServiceRunner::takeEvents(const ProgramController::Events& events) {
  for (const SceneCore::ProgramEvent& event : events) {
    if (std::holds_alternative<SceneCore::ProgramEvent::LiveChangedCase>(event.value)) {
      noteRunning();
    } else if (const auto* onAir = std::get_if<SceneCore::ProgramEvent::OnAirCase>(&event.value)) {
      const auto& fade = controller_->state().live.fade;
      // The engine is told how long the fade takes: 2 for a fade of two seconds, 0 for a cut
      // without one.
      engine_.onAir(onAir->inputs, fade ? fade->seconds : 0);
    }
  }
}

// Runs in three steps: the recovery prepares, the repairs queue mends the recordings, and the main
// queue marks the runner ready. If the runner is gone after the first step, done is never called;
// once the repair is queued, done is called either way.
void ServiceRunner::launch(std::function<void()> done) {
  const Weak weak = self_;
  recovery_->prepare([this, weak, done = std::move(done)]() mutable {
    if (!weak.lock()) return;
    repairs_.async([this, weak, done = std::move(done)]() mutable {
      // isReady_ is still false during the repair, so goLive cannot start a recording in the
      // folder being worked on.
      OutputKit::Repair::all(place_.recordings);
      main_.async([weak, done = std::move(done)] {
        // Readiness is set before done runs, so done may go live straight away.
        if (const Self self = weak.lock()) (*self)->isReady_.set(true);
        if (done) done();
      });
    });
  });
}

}  // namespace StreamEngine
