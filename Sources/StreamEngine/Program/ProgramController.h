#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Program/Moment.h"
#include "SceneCore/Program/ProgramEvent.h"
#include "SceneCore/Program/ProgramOperation.h"
#include "SceneCore/Program/SoundPage.h"
#include "SceneCore/Scene/Editing/Refusal.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "StreamBase/MixPlan.h"
#include "StreamBase/RenderPlan.h"

namespace StreamEngine {

// The one writer of the program state while a studio is open. It performs every program
// operation on the state and the live sound page, and turns each new state into the live
// picture plan, the Next picture plan and the live mix plan. Everything it does to the outside
// goes through the five effects it is given; it knows nothing of the engine, the log or the
// store.
//
// Main queue only: every call, every read and every effect happens there. `state` and `sound`
// tell their observers only of real changes.
class ProgramController {
 public:
  using Refusal = SceneCore::Refusal;
  using Operation = SceneCore::ProgramOperation;
  using Events = std::vector<SceneCore::ProgramEvent>;
  using Clock = std::function<SceneCore::Moment()>;

  struct Effects {
    // Every performed (no refusal) or refused operation, in its log form.
    std::function<void(const Operation&, const std::optional<Refusal>&)> log;
    // The program events of a performed operation (also none) or of a settle (only some).
    std::function<void(const Events&)> events;
    // The whole show, whenever an operation changed it.
    std::function<void(const SceneCore::SceneSetup&)> save;
    // The live plan, the Next plan and the live mix plan, whenever one of them changed.
    std::function<void(const StreamBase::RenderPlan& live, const StreamBase::RenderPlan& next,
                       const StreamBase::MixPlan& mix)>
        apply;
    // Runs the work on the main queue once the seconds (never negative) have passed.
    std::function<void(double seconds, std::function<void()> work)> after;
  };

  // Hands the first plans to `effects.apply` before it returns.
  ProgramController(SceneCore::CoreState state, SceneCore::SoundPage sound, Clock clock,
                    Effects effects);
  ~ProgramController();
  ProgramController(const ProgramController&) = delete;
  ProgramController& operator=(const ProgramController&) = delete;

  // Performs the operation at the clock's moment; the refusal, or none when it was performed.
  // `view` is the size of the view pointer operations are made in.
  std::optional<Refusal> send(const Operation& operation,
                              const std::optional<SceneCore::ViewMapping>& view);
  // Ends a fade whose time is over at the clock's moment; nothing at all when none is.
  void settle();
  void setSound(SceneCore::SoundPage page);

  const SceneCore::CoreState& state() const { return state_.get(); }
  const SceneCore::SoundPage& sound() const { return sound_.get(); }
  [[nodiscard]] Platform::Observation observeState(
      std::function<void(const SceneCore::CoreState&)> observer) {
    return state_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeSound(
      std::function<void(const SceneCore::SoundPage&)> observer) {
    return sound_.observe(std::move(observer));
  }

 private:
  using Plans = std::tuple<StreamBase::RenderPlan, StreamBase::RenderPlan, StreamBase::MixPlan>;

  void applyPlans();
  // Holds a performed drag back; lets a held drag go just before any other logged operation.
  void log(const Operation& operation, const std::optional<Refusal>& refusal);

  Platform::Observable<SceneCore::CoreState> state_;
  Platform::Observable<SceneCore::SoundPage> sound_;
  const Clock clock_;
  const Effects effects_;
  std::optional<Plans> applied_;
  std::optional<Operation> heldDrag_;
  // What delayed settles hold weakly: gone with the controller.
  const std::shared_ptr<ProgramController*> self_;
};

}  // namespace StreamEngine
