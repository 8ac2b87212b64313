/*
 * Holds alternative layouts as children and shows one of them. chosenFor makes the choice for
 * heightForWidth, resizeEvent and shown alike, so the height reported for a width belongs to the
 * layout displayed at it.
 */
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Layout/HeightForWidth.h"

#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace QovVovividir {

FirstThatFits::FirstThatFits(std::vector<QWidget*> layouts, QWidget* parent)
    : QWidget(parent), layouts_(std::move(layouts)) {
  for (QWidget* layout : layouts_) {
    layout->setParent(this);
    layout->hide();
  }
  layouts_.front()->show();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QWidget* FirstThatFits::chosenFor(int width) const {
  for (QWidget* layout : layouts_) {
    // With asked-for widths of 600, 400 and 250, a width of 450 picks the second; 200 holds none
    // and falls to the last.
    if (width >= layout->sizeHint().width()) return layout;
  }
  return layouts_.back();
}

int FirstThatFits::heightForWidth(int width) const { return heightAtWidth(*chosenFor(width), width); }

QSize FirstThatFits::sizeHint() const {
  const QSize wanted = layouts_.front()->sizeHint();
  return {wanted.width(), heightAtWidth(*layouts_.front(), wanted.width())};
}

QSize FirstThatFits::minimumSizeHint() const {
  // A minimum taken from the first layout alone would keep a parent layout from ever offering the
  // widths at which the narrower ones are chosen.
  int narrowest = layouts_.back()->minimumSizeHint().width();
  for (const QWidget* layout : layouts_)
    narrowest = std::min(narrowest, layout->sizeHint().width());
  return {narrowest, 0};
}

void FirstThatFits::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QWidget* chosen = chosenFor(width());
  for (QWidget* layout : layouts_) {
    if (layout != chosen) layout->hide();
  }
  // A layout needing more height than there is keeps it and is clipped at the bottom, not
  // squeezed.
  chosen->setGeometry(0, 0, width(), std::max(height(), heightAtWidth(*chosen, width())));
  chosen->show();
}

}  // namespace QovVovividir
