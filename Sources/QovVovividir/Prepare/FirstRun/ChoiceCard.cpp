/*
 * Draws a whole card as one checkable-looking button and forwards its clicks to the action it was
 * given. The constructor lays out the symbol, title and wrapped detail as children that let the
 * mouse through, so presses reach the card itself. The selected state is set from outside through
 * setSelected and only affects painting; a click does not change it. Painting and hit testing use
 * the same rectangle and radius, so the clickable area matches the visible panel.
 */
#include "QovVovividir/Prepare/FirstRun/ChoiceCard.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int inset = 16;
constexpr int spacing = 8;
constexpr int leastHeight = 150;
constexpr double radius = 14;
constexpr double selectedBorder = 1.5;
constexpr double focusBorder = 3;

// The card takes every click itself: nothing drawn on it catches the pointer.
QWidget* passingClicks(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return widget;
}

}  // namespace

ChoiceCard::ChoiceCard(Inputs inputs, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(inputs.identifier);
  setAccessibleName(inputs.title);
  setAccessibleDescription(inputs.detail);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(leastHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  QLabel* title = sheetText(Theme::font(16, Theme::Weight::semibold), Theme::text());
  title->setText(inputs.title);
  title->setWordWrap(true);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(inset, inset, inset, inset);
  column->setSpacing(spacing);
  column->addWidget(passingClicks(new SymbolView(inputs.symbol, Theme::text(), QSize(22, 28))), 0,
                    Qt::AlignLeading);
  column->addWidget(passingClicks(title));
  column->addWidget(
      passingClicks(new WrappedText(inputs.detail, Theme::body(), Theme::secondaryText())));
  column->addStretch(1);

  // The action is optional: without one the card still takes clicks and focus, but nothing is
  // called.
  if (inputs.action) {
    QObject::connect(this, &QAbstractButton::clicked, this,
                     [action = std::move(inputs.action)] { action(); });
  }
}

void ChoiceCard::setSelected(bool selected) {
  // Setting the same value again costs no repaint.
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void ChoiceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, Theme::panel());
  // The focus ring goes on before the state border, so the thinner line (1.5 or 1 against 3) stays
  // visible on top of it.
  if (hasFocus()) {
    QColor ring = Theme::selection();
    ring.setAlphaF(0.45);
    paintRoundedBorder(painter, box, radius, ring, focusBorder);
  }
  if (selected_) {
    paintRoundedBorder(painter, box, radius, Theme::selection(), selectedBorder);
  } else {
    paintRoundedBorder(painter, box, radius, Theme::hairline(), 1);
  }
}

bool ChoiceCard::hitButton(const QPoint& point) const {
  // The half-pixel offset tests the centre of the pixel: the corner pixel (0, 0) is tested at
  // (0.5, 0.5), which lies outside the curve of radius 14, so a press there misses the card.
  return roundedBoxContains(QRectF(rect()), radius, QPointF(point) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
