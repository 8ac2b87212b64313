#include <utility>

#include "Studio/Session/Rig.h"

namespace Studio {

Rig* Rig::alive(const Weak& weak) {
  const Self self = weak.lock();
  return self ? *self : nullptr;
}

void Rig::makeSend() {
  // Holds the runner and the hooks, never the rig: the action objects keep it.
  send_ = [runner = runner_.get(), hooks = hooks_](const SceneCore::ProgramOperation& operation) {
    std::optional<SceneCore::Refusal> refusal = runner->controller().send(operation, std::nullopt);
    if (!refusal && hooks->afterOperation) hooks->afterOperation(operation);
    if (hooks->message) {
      hooks->message(refusal ? std::optional<std::string>(SceneCore::sentence(*refusal))
                             : std::nullopt);
    }
    if (hooks->weekProblems) hooks->weekProblems();
    return refusal;
  };
}

Say Rig::sayer() const {
  return [hooks = hooks_](std::optional<std::string> sentence) {
    if (hooks->message) hooks->message(std::move(sentence));
  };
}

void Rig::fillHooks() {
  const Weak weak = self_;
  hooks_->message = [weak](std::optional<std::string> sentence) {
    if (Rig* rig = alive(weak)) rig->say(std::move(sentence));
  };
  hooks_->afterOperation = [weak](const SceneCore::ProgramOperation& operation) {
    if (Rig* rig = alive(weak)) rig->afterOperation(operation);
  };
  hooks_->weekProblems = [weak] {
    if (Rig* rig = alive(weak)) rig->sayWeekProblems();
  };
  health_->ticked = hooks_->weekProblems;
}

// The week saves on its own queue and tells of a failed save only in its list of problems;
// the operator would otherwise believe the show is saved.
void Rig::sayWeekProblems() {
  const std::vector<std::string>& problems = week_->problems();
  for (; weekProblemsSaid_ < problems.size(); ++weekProblemsSaid_) {
    say(problems[weekProblemsSaid_]);
  }
}

}  // namespace Studio
