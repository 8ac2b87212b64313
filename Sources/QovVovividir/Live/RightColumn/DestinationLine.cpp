/*
 * Lays out a mark, a name, a stretching gap, a status dot and its word in one row, and draws the
 * row's card behind them. The status lives in the dot and the label themselves: setStatus() writes
 * it there and the getters read it back.
 */
#include "QovVovividir/Live/RightColumn/DestinationLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

DestinationLine::DestinationLine(QWidget* mark, const QString& name, int leastHeight,
                                 QWidget* parent)
    : QWidget(parent) {
  setMinimumHeight(leastHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(8);
  // The layout makes this line the parent of the mark and of the widgets added below, so they are
  // deleted with the line.
  row->addWidget(mark, 0, Qt::AlignVCenter);
  row->addWidget(new OneLineText(name, Theme::controlTitle(), Theme::text(), 1), 0,
                 Qt::AlignVCenter);
  // The name may be cut; the status at the right end never is.
  row->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
  dot_ = new StatusDot(Theme::tertiaryText());
  row->addWidget(dot_, 0, Qt::AlignVCenter);
  word_ = new QLabel;
  // Without this a word that looks like markup would be shown as rich text.
  word_->setTextFormat(Qt::PlainText);
  word_->setFont(Theme::body());
  QPalette colours = word_->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  word_->setPalette(colours);
  row->addWidget(word_, 0, Qt::AlignVCenter);
}

void DestinationLine::setStatus(QColor light, const QString& word) {
  dot_->setColour(light);
  // Timed refreshes can pass the same word many times over, so the label is touched just when the
  // word differs.
  if (word_->text() != word) word_->setText(word);
}

QColor DestinationLine::light() const { return dot_->colour(); }

QString DestinationLine::word() const { return word_->text(); }

void DestinationLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A parent paints before its children, so the card lies beneath the name and the status.
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

}  // namespace QovVovividir
