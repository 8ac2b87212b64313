// What a check row's button does, one case of the check's action each.
#include <QUrl>

#include <type_traits>
#include <variant>

#include "HealthWatch/Alarms/Proposal.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/ThisSunday/Checks/CheckRow.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

// Sends the chosen action to whichever object carries it out: the model for adding a key or moving
// to the content step, the studio's health part for turning on or reconnecting an input, the
// desktop for opening a page, and the Sunday actions for the rest. The branch is picked at compile
// time for each type the variant can hold. Plain types are needed for the comparisons, because
// chosen is a const reference and would match none of them. The closing static_assert stops the
// build if a new kind of action is added without a branch.
void CheckRow::act(const Studio::SundayCheck::Action& action) {
  using Action = Studio::SundayCheck::Action;
  Studio::SundayActions& sunday = rig_.sunday();
  std::visit(
      [&](const auto& chosen) {
        using Case = std::decay_t<decltype(chosen)>;
        if constexpr (std::is_same_v<Case, Action::AddKey>) {
          model_.addingKeyFor.set(chosen.destination);
        } else if constexpr (std::is_same_v<Case, Action::TestConnect>) {
          sunday.testConnect(chosen.destination);
        } else if constexpr (std::is_same_v<Case, Action::TurnOn>) {
          rig_.health().act(HealthWatch::Proposal::turnOn(chosen.input));
        } else if constexpr (std::is_same_v<Case, Action::Reconnect>) {
          rig_.health().act(HealthWatch::Proposal::reconnect(chosen.input));
        } else if constexpr (std::is_same_v<Case, Action::LooksRight>) {
          sunday.setCamerasLookRight();
        } else if constexpr (std::is_same_v<Case, Action::Open>) {
          desktop_.openAddress(QUrl(QString::fromStdString(chosen.page.absoluteString)));
        } else if constexpr (std::is_same_v<Case, Action::Content>) {
          model_.go(SundayStep::content, rig_);
        } else {
          static_assert(std::is_same_v<Case, Action::CountdownToStart>);
          sunday.countdownToStart();
        }
      },
      action.value);
}

}  // namespace QovVovividir
