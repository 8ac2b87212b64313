/*
 * Shows when the Sunday checks last ran beside a button that runs them again. The press and the
 * timer both end in reread, which asks the rig for the time, so the widget keeps none of its own
 * that could fall behind.
 */
#include "QovVovividir/Prepare/CheckAgainButton.h"

#include <QHBoxLayout>

#include <utility>

#include "QovVovividir/Components/OneLineText.h"
#include "QovVovividir/Components/QovButton.h"
#include "QovVovividir/Components/ShownTimer.h"
#include "QovVovividir/Components/Theme.h"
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
  connect(button_, &QAbstractButton::clicked, this, [this] {
    // The run comes before the reread, so that a new time shows at once and not at the next tick.
    rig_.sunday().checkAgain(now_());
    reread();
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(checked_, 0, Qt::AlignVCenter);
  row->addWidget(button_, 0, Qt::AlignVCenter);
  // The checks may have run before this widget was made, so the label is filled without waiting
  // for the timer.
  reread();
  new ShownTimer(*this, rig_.main(), rereadSeconds, [this] { reread(); });
}

void CheckAgainButton::reread() {
  const Studio::SundayActions& sunday = rig_.sunday();
  const std::optional<Platform::Date> when = sunday.checked();
  // Without a time the text is left as it is, since the label is hidden below.
  if (when) {
    checked_->setText(QStringLiteral("Checked ") +
                      QString::fromStdString(sunday.writing().shortTime(*when)));
  }
  checked_->setVisible(when.has_value());
}

}  // namespace QovVovividir
