/*
 * Places the cards by its own arithmetic instead of a Qt layout. columnWidth and cardHeight give
 * the cell for a width; heightForWidth uses them to tell the holder how tall the grid is, and
 * place uses them to set each card's geometry, so the two agree. New cards, a resize and a showing
 * each end in place, which then runs the callback.
 */
#include "QovVovividir/Layers/Countdowns/CountdownLookGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace QovVovividir {

CountdownLookGrid::CountdownLookGrid(std::function<void()> placed, QWidget* parent)
    : QWidget(parent), placed_(std::move(placed)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CountdownLookGrid::setCards(std::vector<QWidget*> cards) {
  for (QWidget* old : cards_) {
    // Hidden at once but deleted later: the callback at the end of this method may still look at
    // the old cards, and finds them hidden instead of gone.
    old->hide();
    old->deleteLater();
  }
  cards_ = std::move(cards);
  for (QWidget* card : cards_) {
    card->setParent(this);
    card->show();
  }
  updateGeometry();
  place();
}

double CountdownLookGrid::columnWidth(int width) {
  // At width 100 the two gaps take 24 and each column is 76 / 3 = 25.33; a width under 24 gives 0,
  // never a negative column.
  return std::max(0.0, static_cast<double>(width - gap * (columns - 1)) / columns);
}

// Every card is made alike, so one card's height at the column width is every row's.
int CountdownLookGrid::cardHeight(int width) const {
  if (cards_.empty()) return 0;
  const QWidget& first = *cards_.front();
  const int column = static_cast<int>(columnWidth(width));
  return first.hasHeightForWidth() ? first.heightForWidth(column) : first.sizeHint().height();
}

int CountdownLookGrid::heightForWidth(int width) const {
  // Rounds up to whole rows: 7 cards give (7 + 2) / 3 = 3 rows, with two gaps between them.
  const auto rows = static_cast<int>((cards_.size() + columns - 1) / columns);
  if (rows == 0) return 0;
  return rows * cardHeight(width) + (rows - 1) * gap;
}

QSize CountdownLookGrid::sizeHint() const {
  const int width = std::max(this->width(), columns * 10 + (columns - 1) * gap);
  return {width, heightForWidth(width)};
}

QSize CountdownLookGrid::minimumSizeHint() const { return {columns * 10 + (columns - 1) * gap, 0}; }

void CountdownLookGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CountdownLookGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  place();
}

void CountdownLookGrid::place() {
  const double column = columnWidth(width());
  const int height = cardHeight(width());
  for (std::size_t at = 0; at < cards_.size(); ++at) {
    const auto across = static_cast<double>(at % columns);
    const auto down = static_cast<int>(at / columns);
    // Both edges are rounded from the exact position, so the fractions do not add up across a row:
    // at width 100 the cards span 0 to 25, 37 to 63 and 75 to 100. The middle one is a point
    // wider, and the last ends at the grid's edge.
    const auto left = static_cast<int>(std::lround(across * (column + gap)));
    const auto right = static_cast<int>(std::lround(across * (column + gap) + column));
    cards_[at]->setGeometry(left, down * (height + gap), right - left, height);
  }
  if (placed_) placed_();
}

}  // namespace QovVovividir
