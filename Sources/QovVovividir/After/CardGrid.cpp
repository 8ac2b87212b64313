/*
 * Lays a fixed list of cards out row by row with one routine that either measures or places. Qt's
 * height-for-width question runs it as a dry pass and each resize runs it for real, so the height
 * told to the parent layout is the height the rows take up.
 */
#include "QovVovividir/After/CardGrid.h"
#include "QovVovividir/Components/HeightForWidth.h"

#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace QovVovividir {

namespace {

int heightOf(const QWidget& widget, int width) {
  return std::max(heightAtWidth(widget, width), widget.minimumHeight());
}

}  // namespace

CardGrid::CardGrid(std::vector<QWidget*> cards, QWidget* parent)
    : QWidget(parent), cards_(std::move(cards)) {
  for (QWidget* card : cards_) card->setParent(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The added gap stands for the one the last column lacks: 732 gives 744 / 248 = 3 columns, 731
// gives 2.
int CardGrid::columnsFor(int width) { return std::max(1, (width + gap) / (narrowest + gap)); }

int CardGrid::columnWidth(int width) {
  const int columns = columnsFor(width);
  // At 731 the two columns could be 359 wide but are held to 260, and the rest stays free at the
  // right.
  return std::clamp((width - gap * (columns - 1)) / columns, 1, widest);
}

int CardGrid::layOut(int width, bool place) const {
  const int columns = columnsFor(width);
  const int column = columnWidth(width);
  int top = 0;
  for (std::size_t first = 0; first < cards_.size(); first += static_cast<std::size_t>(columns)) {
    const std::size_t end = std::min(cards_.size(), first + static_cast<std::size_t>(columns));
    int tallest = 0;
    for (std::size_t at = first; at < end; ++at)
      tallest = std::max(tallest, heightOf(*cards_[at], column));
    if (place) {
      for (std::size_t at = first; at < end; ++at) {
        const int x = static_cast<int>(at - first) * (column + gap);
        cards_[at]->setGeometry(x, top, column, heightOf(*cards_[at], column));
      }
    }
    // No gap follows the last row, and an empty list is 0 high.
    top += tallest + (end < cards_.size() ? gap : 0);
  }
  return top;
}

int CardGrid::heightForWidth(int width) const { return layOut(width, false); }

QSize CardGrid::sizeHint() const {
  const int width = 3 * widest + 2 * gap;
  return {width, heightForWidth(width)};
}

QSize CardGrid::minimumSizeHint() const { return {narrowest, 0}; }

void CardGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut(width(), true);
}

}  // namespace QovVovividir
