/*
 * Lays out one selectable row in its constructor, then shows the chosen state in two places:
 * setChosen() swaps the radio symbols and paintEvent() picks the fill and border from the same
 * flag. A press doesn't change that flag. ClapSheet hears the click, stores the choice and calls
 * setChosen() on the rows of that list.
 */
#include "QovVovividir/Prepare/Sound/ClapChoiceRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr double radius = 10;

// A press from assistive technology goes through click(), so it reaches the same clicked handlers
// as the mouse, and the chosen state is read afresh at each query.
QAccessibleInterface* choiceAccessible(ClapChoiceRow& row) {
  return new AccessiblePress(
      &row, [&row] { row.click(); }, [&row] { return row.isChosen(); });
}

}  // namespace

ClapChoiceRow::ClapChoiceRow(const QString& name, QWidget* detail, QWidget* parent)
    : HoverButton(parent), detail_(detail) {
  provideAccessible<ClapChoiceRow, choiceAccessible>();
  setText(name);
  setAccessibleName(name);
  setMinimumHeight(44);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(12);
  // Both symbols sit in the layout, one hidden at a time. They share one size, so the name doesn't
  // shift when the choice changes.
  unchosen_ = new SymbolView("circle", Theme::tertiaryText(), QSize(16, 16), this);
  chosenSymbol_ = new SymbolView("largecircle.fill.circle", Theme::text(), QSize(16, 16), this);
  chosenSymbol_->hide();
  row->addWidget(unchosen_);
  row->addWidget(chosenSymbol_);
  row->addWidget(new OneLineText(name, Theme::controlTitle(), Theme::text(), 1, this), 1);
  // The row takes every press, on its detail too.
  detail_->setParent(this);
  detail_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(detail_, 0, Qt::AlignVCenter);
}

void ClapChoiceRow::setChosen(bool chosen) {
  // ClapSheet calls this at each timed redraw, so an unchanged state must cost no repaint.
  if (chosen == chosen_) return;
  chosen_ = chosen;
  unchosen_->setVisible(!chosen);
  chosenSymbol_->setVisible(chosen);
  update();
}

void ClapChoiceRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, chosen_ ? Theme::hover() : Theme::control());
  paintRoundedBorder(painter, box, radius, chosen_ ? Theme::selection() : Theme::hairline(),
                     chosen_ ? 1.5 : 1);
}

}  // namespace QovVovividir
