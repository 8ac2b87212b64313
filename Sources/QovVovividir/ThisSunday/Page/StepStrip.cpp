/*
 * Lays out a button for each entry of `sundaySteps` and keeps them level with the model. `read`
 * fills `statuses_` from the model, and `present` then hands each status to the button at the same
 * index, so both arrays must stay in the order of `sundaySteps`. A click goes straight to the
 * model, and the buttons change only when the new statuses come back.
 */
#include "QovVovividir/ThisSunday/Page/StepStrip.h"

#include <QHBoxLayout>

#include <cstddef>

#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/ThisSunday/Page/StepStripButton.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 4;

}  // namespace

StepStrip::StepStrip(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.steps"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  for (std::size_t index = 0; index < sundaySteps.size(); ++index) {
    const SundayStep step = sundaySteps[index];
    // Lines stand only between steps, so the first step has none before it: seven steps give six
    // lines.
    if (index > 0) {
      QWidget* connector = hairline(Qt::Horizontal, this);
      connector->setObjectName(QStringLiteral("sunday.steps.connector"));
      connector->setFixedWidth(connectorWidth);
      row->addWidget(connector, 0, Qt::AlignVCenter);
    }
    buttons_[index] = new StepStripButton(step, this);
    // The step is captured by value, because the handler runs long after the loop's variable is
    // gone.
    QObject::connect(buttons_[index], &StepStripButton::clicked, this,
                     [this, step] { model_.go(step, rig_); });
    row->addWidget(buttons_[index], 0, Qt::AlignVCenter);
  }
  row->addStretch(1);

  // Comes after the loop because `present` reaches through every entry of `buttons_`, which is
  // null until its button is made.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// The shown step, the plan's week and visits, the checks and the destinations' keys, through
// the model.
void StepStrip::read() {
  for (std::size_t index = 0; index < sundaySteps.size(); ++index) {
    statuses_[index] = model_.status(sundaySteps[index], rig_);
  }
}

void StepStrip::present() {
  for (std::size_t index = 0; index < sundaySteps.size(); ++index) {
    buttons_[index]->present(statuses_[index]);
  }
}

}  // namespace QovVovividir
