/*
 * Draws one step of the strip from the status its owner passes in. `present` stores the status and
 * derives the count from it; `sizeHint` then measures, and `paintEvent` draws, the same pieces in
 * the same order with the same fonts and gaps. A piece added to one must be added to the other, or
 * the words no longer fit the width.
 */
#include "QovVovividir/ThisSunday/Page/StepStripButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <string_view>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/ThisSunday/Page/StepDot.h"

namespace QovVovividir {

namespace {

using RailState = ThisSundayModel::RailState;

constexpr double padding = 8;
constexpr double spacing = 8;
constexpr double radius = 6;
constexpr double countSize = 11;

QFont countFont() { return Theme::font(countSize, Theme::Weight::regular); }

// The length is passed along because a string view need not end in a null character.
QString fromView(std::string_view words) {
  return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

}  // namespace

StepStripButton::StepStripButton(SundayStep step, QWidget* parent)
    : QAbstractButton(parent), step_(step) {
  setObjectName(QStringLiteral("sunday.step.") + QString::number(number(step)));
  setText(shortName(step));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Starts from a default status, so that the help text is set before the owner hands over the
  // first real one.
  present({});
}

QString StepStripButton::shortName(SundayStep step) {
  switch (step) {
    case SundayStep::stream:
      return QStringLiteral("Stream");
    case SundayStep::destinations:
      return QStringLiteral("Where");
    case SundayStep::content:
      return QStringLiteral("Content");
    case SundayStep::order:
      return QStringLiteral("Order");
    case SundayStep::people:
      return QStringLiteral("People see");
    case SundayStep::check:
      return QStringLiteral("Check");
    case SundayStep::ready:
      return QStringLiteral("Ready");
  }
  return fromView(words(step).title);
}

void StepStripButton::present(const ThisSundayModel::Status& status) {
  std::optional<QString> count;
  // Only the check step shows its reason beside the name, and only while there is something to
  // fix; for the other steps the reason appears in the help text alone.
  if (step_ == SundayStep::check && status.state == RailState::toFix && status.reason) {
    count = QString::fromStdString(*status.reason);
  }
  // Compared before `count_` is overwritten below. Of all that a status brings, only the count
  // affects the width, so a new layout is asked for only when it differs, while the repaint always
  // follows.
  const bool resized = count != count_;
  status_ = status;
  count_ = std::move(count);
  setToolTip(status.reason ? QString::fromStdString(*status.reason) : fromView(words(step_).title));
  if (resized) updateGeometry();
  update();
}

QSize StepStripButton::sizeHint() const {
  // With a name 40 wide this is 8 + 20 + 8 + 40 + 8 = 84; a count 50 wide adds another 8 + 50,
  // giving 142.
  double width = padding + stepDotSize + spacing +
                 QFontMetricsF(Theme::controlTitle()).horizontalAdvance(text()) + padding;
  if (count_) width += spacing + QFontMetricsF(countFont()).horizontalAdvance(*count_);
  return {static_cast<int>(std::ceil(width)), height};
}

void StepStripButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (status_.state == RailState::here) paintRoundedBox(painter, box, radius, Theme::hover());

  double x = padding;
  // Centred in the height: in a button 32 high the dot starts at (32 - 20) / 2 = 6.
  paintStepDot(painter, QRectF(x, (box.height() - stepDotSize) / 2, stepDotSize, stepDotSize),
               step_, status_.state);
  x += stepDotSize + spacing;

  const QFont nameFont = Theme::controlTitle();
  const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(text());
  painter.setFont(nameFont);
  painter.setPen(status_.state == RailState::unseen ? Theme::secondaryText() : Theme::text());
  // One more than the measured width, so that rounding does not clip the last letter.
  painter.drawText(QRectF(x, 0, nameWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
  if (!count_) return;
  // Advances by the measured name width without that extra 1, as `sizeHint` counts it. The count's
  // rectangle runs to the button's edge and so takes in the trailing padding.
  x += nameWidth + spacing;
  painter.setFont(countFont());
  painter.setPen(Theme::amber());
  painter.drawText(QRectF(x, 0, box.width() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   *count_);
}

}  // namespace QovVovividir
