/*
 * Runs each operation against the current state, publishes the new state, then derives the plans
 * and hands them on if they differ from the last ones. A refused operation is logged and leaves
 * state and plans alone. Logging, plans, events, saving and delayed work go out through the
 * effects in that order, and a running fade gets a timer that calls back into settle.
 */
#include "StreamEngine/Program/ProgramController.h"

#include <algorithm>
#include <utility>

namespace StreamEngine {

namespace {

bool isDrag(const SceneCore::ProgramOperation& operation) {
  const auto* edit = operation.as<SceneCore::ProgramOperation::SceneCase>();
  return edit != nullptr && edit->operation.as<SceneCore::SceneOperation::DragCase>() != nullptr;
}

}  // namespace

ProgramController::ProgramController(SceneCore::CoreState state, SceneCore::SoundPage sound,
                                     Clock clock, Effects effects)
    : state_(std::move(state)),
      sound_(std::move(sound)),
      clock_(std::move(clock)),
      effects_(std::move(effects)),
      self_(std::make_shared<ProgramController*>(this)) {
  applyPlans();
}

ProgramController::~ProgramController() = default;

std::optional<ProgramController::Refusal> ProgramController::send(
    const Operation& operation, const std::optional<SceneCore::ViewMapping>& view) {
  const SceneCore::Moment moment = clock_();
  auto outcome = state_.get().perform(operation, moment, view);
  if (const std::optional<Refusal> refusal = outcome.refusal()) {
    log(operation, refusal);
    return refusal;
  }
  auto& done = std::get<0>(outcome.value);
  // Compared before the new state is set, since afterwards the old show is gone.
  const bool showChanged = !(done.state.scenes.setup == state_.get().scenes.setup);
  state_.set(std::move(done.state));
  log(operation, std::nullopt);
  applyPlans();
  effects_.events(done.events);
  if (showChanged) effects_.save(state_.get().scenes.setup);
  if (const auto& fade = state_.get().live.fade) {
    // A 2 second fade that began 0.5 seconds ago is settled in 1.5 seconds. Operations performed
    // during a fade each start a further timer; settle returns early when nothing is over.
    const double left = std::max(0.0, fade->seconds - moment.host.seconds(fade->start));
    effects_.after(left, [weak = std::weak_ptr<ProgramController*>(self_)] {
      if (const auto self = weak.lock()) (*self)->settle();
    });
  }
  return std::nullopt;
}

void ProgramController::settle() {
  const SceneCore::Moment moment = clock_();
  auto settled = state_.get().settled(moment.host);
  if (!settled) return;
  state_.set(std::move(settled->state));
  applyPlans();
  if (!settled->events.empty()) effects_.events(settled->events);
}

void ProgramController::setSound(SceneCore::SoundPage page) {
  sound_.set(std::move(page));
  applyPlans();
}

void ProgramController::applyPlans() {
  const SceneCore::CoreState& state = state_.get();
  Plans plans{state.renderPlan(StreamBase::RenderTarget::live()),
              state.renderPlan(StreamBase::RenderTarget::next()),
              state.mixPlan(StreamBase::RenderTarget::live(), sound_.get())};
  // On the first call applied_ is empty, so the constructor's plans always go out.
  if (applied_ && *applied_ == plans) return;
  applied_ = std::move(plans);
  effects_.apply(std::get<0>(*applied_), std::get<1>(*applied_), std::get<2>(*applied_));
}

void ProgramController::log(const Operation& operation, const std::optional<Refusal>& refusal) {
  // Each performed drag replaces the one held, so three drags and then a cut log only the third
  // drag and the cut.
  if (!refusal && isDrag(operation)) {
    heldDrag_ = operation;
    return;
  }
  if (heldDrag_) {
    const Operation held = std::move(*heldDrag_);
    heldDrag_.reset();
    effects_.log(held.forLog(), std::nullopt);
  }
  effects_.log(operation.forLog(), refusal);
}

}  // namespace StreamEngine
