/*
 * Stacks a title row above the owner's content and paints the panel behind both. Placing the
 * content and the trailing control in the layouts makes them children of the card, which then
 * deletes them with itself.
 */
#include "QovVovividir/ThisSunday/Page/SundayCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr double cornerRadius = 14;

}  // namespace

SundayCard::SundayCard(const QString& title, QWidget* content, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
  title_ = new OneLineText(title, Theme::font(18, Theme::Weight::bold), Theme::text(), 1, this);
  // Made without a parent: `addLayout` below hands it to the column, and the trailing control
  // becomes the card's child at that point.
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(8);
  titleRow->addWidget(title_, 0, Qt::AlignVCenter);
  titleRow->addStretch(1);
  if (trailing != nullptr) titleRow->addWidget(trailing, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addLayout(titleRow);
  // Content that can grow fills the width; a narrower one stays at the leading side.
  if (content != nullptr) column->addWidget(content, 0, Qt::AlignTop);
  // Takes up spare height, so in a card stretched taller than its content the title and content
  // stay at the top.
  column->addStretch(1);
}

void SundayCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), cornerRadius, Theme::panel(), Theme::hairline());
}

}  // namespace QovVovividir
