/*
 * Holds the screen's own choices and works out the rest from the rig when asked. The mode is read
 * from the defaults as the model is made and written back by setMode(). go() both shows a step and
 * records the visit, whereas land() picks a step from the visits already recorded. status()
 * combines the shown step, attention() and this week's visits into one state, and openedThisWeek()
 * is the shared test of whether the recorded visits still count.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "SetupStore/Defaults.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayCheck.h"
#include "Studio/Setup/SundayPlan.h"

namespace QovVovividir {

namespace {

ThisSundayModel::Mode storedMode(SetupStore::Defaults& defaults) {
  const std::optional<SetupStore::Defaults::Value> stored =
      defaults.value(ThisSundayModel::modeKey);
  // Null both when nothing is stored and when the stored value is not a string; either case ends
  // as steps.
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  return text != nullptr && *text == ThisSundayModel::rawValue(ThisSundayModel::Mode::everything)
             ? ThisSundayModel::Mode::everything
             : ThisSundayModel::Mode::steps;
}

}  // namespace

std::string_view ThisSundayModel::rawValue(Mode mode) {
  return mode == Mode::everything ? "everything" : "steps";
}

ThisSundayModel::ThisSundayModel(SetupStore::Defaults& defaults, Clock now)
    : defaults_(defaults), now_(std::move(now)), mode_(storedMode(defaults)) {}

void ThisSundayModel::setMode(Mode mode) {
  // A failed write keeps the mode for this screen; the next launch starts as the file says.
  (void)defaults_.set(modeKey, SetupStore::Defaults::Value(std::in_place_type<std::string>,
                                                           std::string(rawValue(mode))));
  mode_.set(mode);
}

void ThisSundayModel::go(Step shown, Studio::Rig& rig) {
  step.set(shown);
  rig.sunday().visit(number(shown), now_());
}

void ThisSundayModel::land(Studio::Rig& rig) {
  const std::set<std::int64_t> opened = openedThisWeek(rig);
  // The search goes by the order of sundaySteps, not by the latest visit: with the first, second
  // and fourth steps opened, the third is shown.
  const auto first = std::find_if(sundaySteps.begin(), sundaySteps.end(),
                                  [&](Step each) { return !opened.contains(number(each)); });
  step.set(first == sundaySteps.end() ? Step::ready : *first);
}

ThisSundayModel::Status ThisSundayModel::status(Step of, Studio::Rig& rig) const {
  if (step.get() == of) return {RailState::here, "You are here"};
  // This comes before the test for visits, so a step already opened still shows that it has
  // something to fix.
  if (std::optional<std::string> fix = attention(of, rig)) return {RailState::toFix, std::move(fix)};
  if (openedThisWeek(rig).contains(number(of))) return {RailState::seen, "Seen"};
  return {RailState::unseen, std::nullopt};
}

std::optional<std::string> ThisSundayModel::attention(Step of, Studio::Rig& rig) const {
  if (of == Step::check) {
    const std::vector<Studio::SundayCheck> rows = rig.sunday().checks(now_());
    const auto toFix = std::count_if(rows.begin(), rows.end(), [](const Studio::SundayCheck& row) {
      return row.state == HealthWatch::HealthState::fix;
    });
    // No count is given for zero, so the caller sees nothing to fix and not "0 to fix"; two rows
    // in the fix state give "2 to fix".
    if (toFix == 0) return std::nullopt;
    return std::to_string(toFix) + " to fix";
  }
  if (of == Step::destinations) {
    Studio::ServiceSession& session = rig.session();
    for (const Studio::SavedDestination& destination : session.destinations()) {
      // The search stops at the first destination without a key, so with two lacking theirs the
      // second is named once the first has its key.
      if (!session.hasKey(destination)) return destination.name + " needs its key";
    }
  }
  return std::nullopt;
}

std::set<std::int64_t> ThisSundayModel::openedThisWeek(Studio::Rig& rig) const {
  const Studio::SundayPlan& plan = rig.sunday().plan();
  // Visits belong to the week written in the plan. When that differs from the week of the present
  // time they are left out, and the plan itself is not changed here.
  if (plan.week != plan.weekKey(now_(), rig.sunday().calendar())) return {};
  return plan.visited;
}

}  // namespace QovVovividir
