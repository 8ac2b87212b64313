/*
 * Lays out two versions of the same step row, full first and short second, inside a painted panel.
 * FirstThatFits picks which one is shown; this class adds the margins to every size it reports, so
 * the inset must be the same in the layout and in the hints.
 */
#include "QovVovividir/After/Clips/Flow/Stepper4.h"

#include <QHBoxLayout>
#include <QPainter>

#include "QovVovividir/After/Clips/Flow/StepRow.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

const QMargins inset(16, 12, 16, 12);

}  // namespace

Stepper4::Stepper4(int current, bool needsYou, QWidget* parent)
    : QWidget(parent),
      rows_(new FirstThatFits(
          {new StepRow(current, needsYou, true), new StepRow(current, needsYou, false)})) {
  setObjectName(QStringLiteral("clips.steps"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(inset);
  layout->addWidget(rows_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The cast holds because the constructor puts nothing but StepRow objects into rows_.
const StepRow& Stepper4::shownRow() const { return static_cast<const StepRow&>(rows_->shown()); }

int Stepper4::heightForWidth(int width) const {
  // The rows get the width without the side margins: for 400 they are asked about 368, and 24 is
  // added to the height they answer.
  return rows_->heightForWidth(width - inset.left() - inset.right()) + inset.top() + inset.bottom();
}

QSize Stepper4::sizeHint() const { return rows_->sizeHint().grownBy(inset); }

QSize Stepper4::minimumSizeHint() const { return rows_->minimumSizeHint().grownBy(inset); }

void Stepper4::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::panel(), Theme::hairline());
}

}  // namespace QovVovividir
