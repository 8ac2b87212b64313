/*
 * Keeps the week's plan in memory and takes each change to it through one path: `visit`, `setNote`
 * and `setLooksRight` hand a change to `edit`, which applies it to a copy, puts the copy in
 * `plan_` and passes it to `save`. The constructor loads the plan first, as that load also decides
 * whether `save` has a store to write to. Scene operations go another way, through `perform` and
 * the send, and the parts are read from the runner at each call.
 */
#include "Studio/Setup/SundayActions.h"

#include <utility>

namespace Studio {

namespace {

const char* const newerPlan =
    "This Sunday's plan was saved by a newer Tessary, so it cannot be changed here.";
const char* const planNotSaved = "Tessary could not save This Sunday. Try again.";

}  // namespace

SundayActions::SundayActions(SetupStore::SetupStore& store, StreamEngine::ServiceRunner& runner,
                             InputActions& inputs, Send send, Say say, Answers answers,
                             SceneCore::Calendar calendar, DateWriting writing,
                             ServiceSession& session, Platform::MainQueue& main,
                             std::optional<std::filesystem::path> thumbnails,
                             Platform::FileSystem& files)
    : thumbnails_(std::move(thumbnails)),
      files_(files),
      plan_(SundayPlan()),
      usual_(std::nullopt),
      runner_(runner),
      inputs_(inputs),
      store_(store),
      planStore_(nullptr),
      usualWritable_(false),
      send_(std::move(send)),
      say_(std::move(say)),
      answers_(std::move(answers)),
      calendar_(std::move(calendar)),
      writing_(std::move(writing)),
      session_(session),
      main_(main),
      waits_(main),
      self_(std::make_shared<SundayActions*>(this)) {
  SavedValue<SundayPlan> plan = SundayPlan::load(store);
  if (plan.value) plan_.set(std::move(*plan.value));
  // The pointer doubles as the permission to write: left null, it makes `save` report the newer
  // plan and write nothing.
  if (plan.writable) planStore_ = &store;
  SavedValue<UsualService> usual = UsualService::load(store);
  usual_.set(std::move(usual.value));
  usualWritable_ = usual.writable;
}

SundayActions::~SundayActions() { privateTimer_.cancel(); }

void SundayActions::edit(const std::function<void(SundayPlan&)>& change) {
  SundayPlan changed = plan_.get();
  change(changed);
  // Opening a step a second time in the same week ends here, with no write and no message, unless
  // an earlier save failed.
  if (changed == plan_.get() && !unsaved_) return;
  plan_.set(changed);
  save(changed);
}

void SundayActions::save(const SundayPlan& plan) {
  // Returning here leaves `unsaved_` false, so an edit that changes nothing in such a plan stays
  // silent.
  if (planStore_ == nullptr) {
    say_(newerPlan);
    return;
  }
  unsaved_ = !SavedValue<SundayPlan>::save(plan, *planStore_, SundayPlan::kind());
  if (unsaved_) say_(planNotSaved);
}

void SundayActions::visit(std::int64_t step, Platform::Date now) {
  const std::string week = plan_->weekKey(now, calendar_);
  edit([&](SundayPlan& plan) {
    if (plan.week != week) {
      plan.week = week;
      // Clearing comes before the insert below, so the step being opened is the first one counted
      // in the new week.
      plan.looksRight.clear();
      plan.visited.clear();
    }
    plan.visited.insert(step);
  });
}

std::string SundayActions::note(const StreamBase::SceneID& part) const {
  const auto found = plan_->notes.find(part.rawValue);
  return found == plan_->notes.end() ? std::string() : found->second;
}

void SundayActions::setNote(const std::string& text, const StreamBase::SceneID& part) {
  edit([&](SundayPlan& plan) {
    if (text.empty()) {
      plan.notes.erase(part.rawValue);
    } else {
      plan.notes[part.rawValue] = text;
    }
  });
}

bool SundayActions::looksRight(const SceneCore::Scene& part) const {
  return plan_->isLooksRight(part);
}

void SundayActions::setLooksRight(const SceneCore::Scene& part, bool looksRight) {
  edit([&](SundayPlan& plan) {
    if (looksRight) {
      // The mark is the part's fingerprint at this moment and not a plain yes, so a later change
      // can be noticed. Marking the part again replaces the old fingerprint.
      plan.looksRight[part.id.rawValue] = SundayPlan::fingerprint(part);
    } else {
      plan.looksRight.erase(part.id.rawValue);
    }
  });
}

const StreamBase::SharedList<SceneCore::Scene>& SundayActions::parts() const {
  return runner_.controller().state().scenes.setup.scenes;
}

bool SundayActions::perform(const std::vector<SceneCore::SceneOperation>& operations) {
  for (const SceneCore::SceneOperation& operation : operations) {
    const std::optional<SceneCore::Refusal> refusal = send_(sceneEdit(operation));
    if (refusal && *refusal != SceneCore::Refusal::nothingChanged) return false;
  }
  // An empty list gets here too: it sends nothing, clears the message and returns true.
  say_(std::nullopt);
  return true;
}

bool SundayActions::isTestingPrivately() const {
  const std::optional<StreamEngine::ServiceRun>& run = runner_.run();
  // A remembered id is not enough: with no open run, or one under another id, the answer is false.
  return privateRun_.get() && run && run->id == *privateRun_.get();
}

}  // namespace Studio
