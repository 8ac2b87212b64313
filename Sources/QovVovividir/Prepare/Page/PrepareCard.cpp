/*
 * Paints a rounded panel behind whatever callers add to its column; the 16-unit inset is larger
 * than the corner radius of 14, which keeps the contents clear of the curve.
 */
#include "QovVovividir/Prepare/Page/PrepareCard.h"

#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

constexpr int inset = 16;
constexpr double radius = 14;

}  // namespace

PrepareCard::PrepareCard(int spacing, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(inset, inset, inset, inset);
  column_->setSpacing(spacing);
}

void PrepareCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), radius, Theme::panel(), Theme::hairline());
}

}  // namespace QovVovividir
