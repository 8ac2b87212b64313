/*
 * Paints a server address as plain text beside a real link button. The button is placed by the
 * layout, and the text takes the width left before it, so the shortened form is worked out afresh
 * at each paint and follows every resize.
 */
#include "QovVovividir/Kit/Fields/ReadOnlyAddress.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include "QovVovividir/Kit/Controls/LinkButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int padding = 8;
constexpr int gap = 8;

}  // namespace

ReadOnlyAddress::ReadOnlyAddress(QWidget* parent)
    : QWidget(parent), change_(new LinkButton(QStringLiteral("Change"))) {
  setObjectName("destination.address.shown");
  setFixedHeight(28);
  // Set on the widget so that measuring in `drawnAddress` and painting use the same font.
  setFont(Theme::font(13, Theme::Weight::regular));
  change_->setObjectName("destination.address.change");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(padding, 0, padding, 0);
  row->setSpacing(gap);
  row->addStretch();
  row->addWidget(change_, 0, Qt::AlignVCenter);
}

void ReadOnlyAddress::setAddress(const QString& address) {
  if (address == address_) return;
  address_ = address;
  // The spoken name is the full address, even when the drawn one is shortened.
  setAccessibleName(address_);
  update();
}

QRectF ReadOnlyAddress::textBox() const {
  // With the link at x = 300 the text is 300 - 8 - 8 = 284 wide and ends 8 before the link. On a
  // very narrow widget the width stops at 0 instead of going negative.
  return QRectF(padding, 0, std::max(0, change_->x() - gap - padding), height());
}

QString ReadOnlyAddress::drawnAddress() const {
  return QFontMetricsF(font()).elidedText(address_, Qt::ElideMiddle, textBox().width());
}

void ReadOnlyAddress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 6, Theme::control());
  painter.setPen(Theme::secondaryText());
  painter.setFont(font());
  painter.drawText(textBox(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   drawnAddress());
}

}  // namespace QovVovividir
