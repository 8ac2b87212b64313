/*
 * Pairs a button that runs the checks with a label telling when they last ran. A press only calls
 * the Sunday actions and leaves the label alone. The label follows through the observations
 * instead: `read` takes the time of the last run into `read_`, and `present` turns it into words.
 */
#include "QovVovividir/ThisSunday/Page/CheckAgainButton.h"

#include <QHBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

CheckAgainButton::CheckAgainButton(Studio::Rig& rig, Clock now, QWidget* parent)
    : QWidget(parent), rig_(rig), now_(std::move(now)) {
  checked_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular),
                             Theme::secondaryText(), 1, this);
  checked_->setObjectName(QStringLiteral("sunday.check.checked"));
  checked_->hide();
  button_ = new QovButton(
      title, QovButtonStyle{.kind = QovButtonStyle::Kind::secondary, .height = 32}, this);
  button_->setSymbol("arrow.clockwise", false);
  button_->setObjectName(QStringLiteral("sunday.check.again"));
  // The clock is asked at each press, not once at construction, so the checks get the time of that
  // press.
  connect(button_, &QAbstractButton::clicked, this, [this] { rig_.sunday().checkAgain(now_()); });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(checked_, 0, Qt::AlignVCenter);
  row->addWidget(button_, 0, Qt::AlignVCenter);
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Ends the observations while the members and child widgets that their closures reach still exist.
CheckAgainButton::~CheckAgainButton() { observations_.endAll(); }

void CheckAgainButton::read() { read_ = rig_.sunday().checked(); }

// Without a time the old text is left as it is, since the label is hidden anyway.
void CheckAgainButton::present() {
  if (read_) {
    checked_->setText(QStringLiteral("Checked ") +
                      QString::fromStdString(rig_.sunday().writing().shortTime(*read_)));
  }
  checked_->setVisible(read_.has_value());
}

}  // namespace QovVovividir
