/*
 * Compares the clock with the plan's next service and acts at three moments: before the start it
 * puts the countdown on air, from the start it asks whether to go live, and after the plan's
 * chosen minutes it reminds the operator to stop. `start` sets a repeating timer on the main
 * queue, and each `tick` tests the three time windows, with `firstTime` keeping later ticks from
 * repeating a prompt. The question and the reminder are only values set here, while the countdown
 * goes out as operations through the send.
 */
#include "Studio/Setup/SundayAutomatic.h"

#include <algorithm>

namespace Studio {

namespace {

// The first part, in the order of service, with a countdown among its own layers.
const SceneCore::Scene* countdownPart(const StreamBase::SharedList<SceneCore::Scene>& parts) {
  for (const SceneCore::Scene& part : parts) {
    const bool counts = std::any_of(part.layers.begin(), part.layers.end(), [](const auto& layer) {
      const auto* graphic = layer.content.template as<SceneCore::LayerContent::GraphicCase>();
      return graphic != nullptr && graphic->kind == SceneCore::GraphicKind::countdown;
    });
    if (counts) return &part;
  }
  return nullptr;
}

// Minutes of any size as seconds: in whole numbers they could overflow.
double seconds(std::int64_t minutes) { return static_cast<double>(minutes) * 60.0; }

}  // namespace

SundayAutomatic::SundayAutomatic(SundayActions& sunday, ServiceSession& session,
                                 StreamEngine::ProgramController& controller, Send send,
                                 Platform::MainQueue& main, Clock now)
    : sunday_(sunday),
      session_(session),
      controller_(controller),
      send_(std::move(send)),
      main_(main),
      now_(std::move(now)) {}

void SundayAutomatic::start() {
  // The timer's work holds only a weak reference, so it does not keep `self_` alive and does
  // nothing once that is gone.
  const Weak weak = self_;
  timer_.emplace(main_.repeating(1, [weak] {
    if (const Self self = weak.lock()) (*self)->tick((*self)->now_());
  }));
}

bool SundayAutomatic::firstTime(Prompt prompt, Platform::Date start) {
  return done_.emplace(prompt, start.secondsSinceReferenceDate).second;
}

void SundayAutomatic::tick(Platform::Date now) {
  const SundayPlan& plan = sunday_.plan();
  const std::optional<Platform::Date> start = plan.nextService(now, sunday_.calendar());
  if (!start) return;
  const double since = now.seconds(*start);
  // `since` is negative before the start. With 5 countdown minutes the window runs from -300 up to
  // but not including 0, so a first tick two minutes before the start still counts; with 0 minutes
  // the window is empty. `firstTime` stands last because calling it uses the prompt up.
  if (plan.startsCountdown && since >= -seconds(plan.countdownMinutes) && since < 0 &&
      firstTime(Prompt::countdown, *start)) {
    putCountdownOnAir();
  }
  // The window is ten minutes: at 599 seconds the question can still come, at 600 no more. Being
  // live at the start does not use it up.
  if (plan.asksToGoLive && since >= 0 && since < 600 && !session_.isLive() &&
      firstTime(Prompt::ask, *start)) {
    askingToGoLive_.set(true);
  }
  if (plan.remindsToStop && since >= seconds(plan.remindAfterMinutes) && session_.isLive() &&
      firstTime(Prompt::remind, *start)) {
    reminder_.set("The service started " + std::to_string(plan.remindAfterMinutes) +
                  " minutes ago. End the stream when it is over.");
  }
}

void SundayAutomatic::putCountdownOnAir() {
  const SceneCore::CoreState& state = controller_.state();
  const SceneCore::Scene* part = countdownPart(state.scenes.setup.scenes);
  if (part == nullptr || state.live.side.composition.scene == part->id) return;
  using Operation = SceneCore::ProgramOperation;
  const std::optional<SceneCore::Refusal> refused =
      send_(Operation{Operation::PutInNextCase{part->id}});
  // Taking after a refused put would put on air whatever the operator had in Next; a countdown
  // already waiting there is the one case in which the put changes nothing and the take is right.
  if (refused && *refused != SceneCore::Refusal::nothingChanged) return;
  send_(Operation{Operation::TakeCase{SceneCore::SceneTransition::fade(1)}});
}

std::optional<std::string> SundayAutomatic::when(std::int64_t minutes, bool before,
                                                 Platform::Date now) const {
  const std::optional<Platform::Date> start = sunday_.plan().nextService(now, sunday_.calendar());
  if (!start) return std::nullopt;
  // For a 10:00 start and 15 minutes before, the moment is 9:45 and the text ends in "15 minutes
  // before".
  const Platform::Date moment = start->advanced(before ? -seconds(minutes) : seconds(minutes));
  const std::string at = "At " + sunday_.writing().fields("jmm", moment);
  if (minutes == 0) return at;
  return at + ", " + std::to_string(minutes) + " minutes " +
         (before ? "before" : "after the start");
}

}  // namespace Studio
