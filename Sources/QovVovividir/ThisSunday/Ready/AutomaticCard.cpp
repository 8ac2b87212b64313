/*
 * Ties three rows to the Sunday plan in both directions. A switch or stepper moved by hand calls
 * its handler, which edits the plan through the rig's Sunday actions. The followed read then takes
 * the plan's values, works out each prompt's time and presents them to the rows. Presenting does
 * not call the handlers, so a value shown is not written back and the two directions do not chase
 * each other.
 */
#include "QovVovividir/ThisSunday/Ready/AutomaticCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Ready/AutomaticRow.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayAutomatic.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;

}  // namespace

AutomaticCard::AutomaticCard(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : PrepareCard(spacing, parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.auto"));
  // Copied into each handler below, so it may outlive the constructor; it holds nothing but the
  // card's pointer.
  const auto edit = [this](std::function<void(Studio::SundayPlan&)> change) {
    rig_.sunday().edit(change);
  };
  countdown_ = new AutomaticRow(
      QStringLiteral("Start the countdown"), "sunday.auto.countdown",
      [edit](bool on) { edit([on](Studio::SundayPlan& plan) { plan.startsCountdown = on; }); },
      AutomaticRow::Minutes{1, 60, 1, " minutes before", "sunday.auto.countdown.minutes",
                            [edit](int minutes) {
                              edit([minutes](Studio::SundayPlan& plan) {
                                plan.countdownMinutes = minutes;
                              });
                            }},
      this);
  // This prompt has no stepper, so the row ignores the 0 minutes that read passes to it.
  goLive_ = new AutomaticRow(
      QStringLiteral("Ask me to go live"), "sunday.auto.golive",
      [edit](bool on) { edit([on](Studio::SundayPlan& plan) { plan.asksToGoLive = on; }); },
      std::nullopt, this);
  // The range limits what can be shown and chosen, not what the plan may hold: a plan of 120
  // minutes shows as 115 and stays 120 until the stepper is moved.
  remind_ = new AutomaticRow(
      QStringLiteral("Remind me to stop"), "sunday.auto.remind",
      [edit](bool on) { edit([on](Studio::SundayPlan& plan) { plan.remindsToStop = on; }); },
      AutomaticRow::Minutes{15, 115, 5, " minutes after", "sunday.auto.remind.minutes",
                            [edit](int minutes) {
                              edit([minutes](Studio::SundayPlan& plan) {
                                plan.remindAfterMinutes = minutes;
                              });
                            }},
      this);

  QLabel* closing = sheetText(smallText(), Theme::secondaryText(), this);
  closing->setText(QString::fromUtf8(note));
  closing->setWordWrap(true);

  QVBoxLayout& column = *this->column();
  column.addWidget(new PanelHeader(QStringLiteral("On Sunday, by itself"), std::nullopt, {}, this));
  column.addWidget(countdown_);
  column.addWidget(goLive_);
  column.addWidget(remind_);
  column.addWidget(closing);

  // There is no separate present step here: read updates the rows itself.
  observations_.follow(rig_.main(), [this] { read(); });
}

// The rows are shown as they are read: the plan's values are all they hold.
void AutomaticCard::read() {
  const Studio::SundayPlan& plan = rig_.sunday().plan();
  const Studio::SundayAutomatic& automatic = rig_.automatic();
  // Taken once, so that the three times are worked out from the same moment.
  const Platform::Date now = model_.now();
  // The second argument is true for the countdown and the go live question and false for the
  // reminder, matching the "before" and "after" of the steppers. When no time comes back, the row
  // says so and turns its switch off.
  countdown_->present(automatic.when(plan.countdownMinutes, true, now), plan.startsCountdown,
                      plan.countdownMinutes);
  goLive_->present(automatic.when(0, true, now), plan.asksToGoLive, 0);
  remind_->present(automatic.when(plan.remindAfterMinutes, false, now), plan.remindsToStop,
                   plan.remindAfterMinutes);
}

}  // namespace QovVovividir
