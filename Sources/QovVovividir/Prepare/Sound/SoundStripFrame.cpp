/*
 * Gives a strip its fixed width, its padded column and its painted panel and border. Whoever
 * builds on it adds widgets to the column and changes the border through setBorder; the column's
 * layout belongs to this widget.
 */
#include "QovVovividir/Prepare/Sound/SoundStripFrame.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Prepare/Sound/SoundFader.h"
#include "QovVovividir/Prepare/Sound/SoundMeter.h"

namespace QovVovividir {

namespace {

// SoundStrip works out its text width by taking 12 from each side of the strip, so a change here
// must be made there too.
constexpr int inset = 12;
constexpr double radius = 10;
constexpr int leastLevelHeight = 160;

}  // namespace

SoundStripFrame::SoundStripFrame(QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), borderColour_(Theme::hairline()) {
  setFixedWidth(stripWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  column_->setContentsMargins(inset, inset, inset, inset);
  column_->setSpacing(8);
}

void SoundStripFrame::setBorder(const QColor& colour, double thickness) {
  if (colour == borderColour_ && thickness == borderWidth_) return;
  borderColour_ = colour;
  borderWidth_ = thickness;
  update();
}

// The row has no parent when it is returned; the caller must add it to a layout, which then owns
// it.
QHBoxLayout* SoundStripFrame::levelRow(SoundMeter* meter, SoundFader* fader) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  meter->setMinimumHeight(leastLevelHeight);
  fader->setMinimumHeight(leastLevelHeight);
  // Both stand on the row's bottom and reach its top: the row's height is theirs.
  row->addWidget(meter);
  row->addWidget(fader);
  row->addStretch(1);
  return row;
}

void SoundStripFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, Theme::panel());
  // The border goes on after the panel so that the fill does not cover it.
  paintRoundedBorder(painter, box, radius, borderColour_, borderWidth_);
}

}  // namespace QovVovividir
