#include <utility>

#include "Studio/Session/Rig.h"

#include "StreamEngine/Runner/HostCalendar.h"

namespace Studio {

void Rig::buildActions(const SavedInputs::Loaded& loaded, const SavedInputs::List& list,
                       SecretStore secrets) {
  StreamEngine::ProgramController& controller = runner_->controller();
  switcher_ = std::make_unique<Switcher>(controller, send_, preferences_, record_);
  layers_ = std::make_unique<LayerActions>(controller, *engine_, send_, sayer());
  // A read-only catalogue gets no store, so nothing of it is ever written back.
  SetupStore::SetupStore* inputsStore =
      loaded.outcome == SavedInputs::Loaded::Case::readOnly ? nullptr : store_.get();
  inputs_ = std::make_unique<InputActions>(list, *runner_, inputsStore, send_, sayer(), main_,
                                           probes_);
  inputs_->loadBlackDelay(preferences_);
  // The answers come first among the objects that read them. Answers a newer build saved are
  // shown but never written back.
  session_ = std::make_unique<ServiceSession>(*runner_, destinations_, std::move(secrets), main_,
                                              record_);
  const SavedValue<SetupAnswers> answers = SetupAnswers::load(*store_);
  setup_ = std::make_unique<SetupActions>(answers.value, *runner_, *inputs_,
                                          answers.writable ? store_.get() : nullptr, send_,
                                          sayer(), *catalog_);
  // The plan's weeks are the days of this computer's zone, as the service's own clock is.
  sunday_ = std::make_unique<SundayActions>(
      *store_, *runner_, *inputs_, send_, sayer(),
      [&setup = *setup_] { return setup.answers(); }, StreamEngine::hostCalendar(),
      DateWriting::user(), *session_, main_, folders_.thumbnails());
  automatic_ = std::make_unique<SundayAutomatic>(*sunday_, *session_, controller, send_, main_);
  afterCrash_ = std::make_unique<AfterCrash>(*runner_);
  InputActions& inputs = *inputs_;
  health_ = std::make_unique<HealthBoard>(
      *runner_, main_, send_,
      [&inputs](const StreamBase::SourceID& id, InputKit::InputRole role) {
        inputs.setRole(id, role);
      },
      [&inputs](const StreamBase::SourceID& id, bool on) { inputs.setSounds({{id, on}}); },
      record_);
  monitors_ = std::make_unique<Monitors>(*engine_, controller);
  // The Holding slide's pictures are kept as copies in the application's own folder.
  board_ = std::make_unique<SceneBoard>(controller, *engine_, send_, sayer(),
                                        folders_.root / "Holding slide");
  soundPage_ = std::make_unique<SoundActions>(*runner_, *inputs_, preferences_, main_, sayer());
  // The silence alarm follows the operator's setting on the sound page at each tick.
  health_->silenceAfter = [&sound = *soundPage_] { return sound.silenceAfter(); };
}

void Rig::afterOperation(const SceneCore::ProgramOperation& operation) {
  using Operation = SceneCore::ProgramOperation;
  monitors_->refreshStills();
  // After a Take or a Cut the operator wants to see what went on air.
  if (std::holds_alternative<Operation::TakeCase>(operation.value) ||
      std::holds_alternative<Operation::CutCase>(operation.value)) {
    layers_->showList(false);
  }
}

void Rig::startTimers() {
  health_->start();
  automatic_->start();
  inputs_->watchNDI(InputKit::NDIRuntime(InputKit::NDIRuntime::privateLibraryFolder()));
}

}  // namespace Studio
