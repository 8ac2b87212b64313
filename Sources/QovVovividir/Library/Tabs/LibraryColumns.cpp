/*
 * Lays out a grid whose cells are made on demand. Showing, resizing, scrolling, a resized viewport
 * and a cell's layout request all lead to place(), which makes the cells of rows in view and
 * positions every cell made so far. heightForWidth() makes nothing: it adds up the rows it can
 * measure and estimates the others. As rows are made the total can change, and place() then asks
 * the parent layout to measure the grid again.
 */
#include "QovVovividir/Library/Tabs/LibraryColumns.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace QovVovividir {

LibraryColumns::LibraryColumns(QScrollArea& scroll, std::size_t count, Make make, QWidget* parent)
    : QWidget(parent), scroll_(scroll), make_(std::move(make)), cells_(count, nullptr) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  scroll_.viewport()->installEventFilter(this);
  QObject::connect(scroll_.verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this] { place(); });
}

int LibraryColumns::columnsFor(int width) {
  // One gap is added to the width because n columns have only n - 1 gaps: 872 gives 888 / 296 = 3
  // columns, 871 gives 2. Below 280 there is still one column, narrower than leastWidth.
  return std::max(1, (width + gap) / (leastWidth + gap));
}

LibraryColumns::Across LibraryColumns::across(int width) {
  const int columns = columnsFor(width);
  const double cellWidth =
      std::max(0.0, static_cast<double>(width - gap * (columns - 1)) / columns);
  return {columns, cellWidth};
}

std::size_t LibraryColumns::made() const {
  return static_cast<std::size_t>(
      std::count_if(cells_.begin(), cells_.end(), [](const QWidget* cell) { return cell; }));
}

int LibraryColumns::cellHeight(const QWidget& cell, int width) const {
  return cell.hasHeightForWidth() ? cell.heightForWidth(width) : cell.sizeHint().height();
}

int LibraryColumns::rowHeight(std::size_t row, const Across& layout) const {
  const auto columns = static_cast<std::size_t>(layout.columns);
  // Kept apart from 0, which is a height a made cell may really have.
  int tallest = -1;
  for (std::size_t at = row * columns; at < std::min(cells_.size(), (row + 1) * columns); ++at) {
    if (cells_[at] != nullptr) {
      tallest = std::max(tallest, cellHeight(*cells_[at], static_cast<int>(layout.cellWidth)));
    }
  }
  return tallest;
}

int LibraryColumns::heightForWidth(int width) const {
  if (cells_.empty()) return 0;
  const Across layout = across(width);
  // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  const std::size_t rows = (cells_.size() + layout.columns - 1) / layout.columns;
  std::optional<int> guess;
  int height = gap * static_cast<int>(rows - 1);
  std::vector<int> known(rows, -1);
  for (std::size_t row = 0; row < rows; ++row) {
    known[row] = rowHeight(row, layout);
    if (known[row] >= 0 && !guess) guess = known[row];
  }
  // With rows of 200, 240 and one not made, the sum is 32 for the gaps + 200 + 240 + 200 = 672.
  for (const int each : known) height += each >= 0 ? each : guess.value_or(0);
  return height;
}

QSize LibraryColumns::sizeHint() const {
  const int width = std::max(this->width(), leastWidth);
  return {leastWidth, heightForWidth(width)};
}

QSize LibraryColumns::minimumSizeHint() const { return {leastWidth, 0}; }

void LibraryColumns::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LibraryColumns::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  place();
}

// A cell whose content was made again asks for it: its new height moves the rows below.
bool LibraryColumns::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::LayoutRequest) place();
  return handled;
}

bool LibraryColumns::eventFilter(QObject* watched, QEvent* event) {
  // A taller viewport can bring more rows into view without the grid itself changing size.
  if (watched == scroll_.viewport() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void LibraryColumns::place() {
  // Nothing is made while the grid is hidden; showEvent() comes back here.
  if (cells_.empty() || !isVisible()) return;
  const Across layout = across(width());
  const auto columns = static_cast<std::size_t>(layout.columns);
  const std::size_t rows = (cells_.size() + columns - 1) / columns;
  // The part of the grid the scroll area shows now.
  const QWidget& viewport = *scroll_.viewport();
  // Both edges are in the grid's own coordinates, whatever widgets lie between it and the
  // viewport. Scrolled 500 past the grid's top, seenTop is 500; it is negative while the grid
  // starts lower than the viewport.
  const int seenTop = mapFromGlobal(viewport.mapToGlobal(QPoint(0, 0))).y();
  const int seenBottom = seenTop + viewport.height();
  const int cellWidth = static_cast<int>(layout.cellWidth);

  std::optional<int> guess;
  int top = 0;
  // Shown once in their places, so that each is laid out once.
  std::vector<QWidget*> fresh;
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t first = row * columns;
    const std::size_t end = std::min(cells_.size(), first + columns);
    int height = rowHeight(row, layout);
    const int reach = height >= 0 ? height : guess.value_or(0);
    // Until a row has been made there is no height to go by: the first row in reach is made
    // to learn it.
    const bool seen = top < seenBottom && (top + reach >= seenTop || !guess);
    // Seeing 500 to 1100 with known rows of 200, the rows at 432, 648, 864 and 1080 are in view;
    // the one at 216 ends at 416 and the one at 1296 starts too low.
    if (seen) {
      for (std::size_t at = first; at < end; ++at) {
        if (cells_[at] != nullptr) continue;
        // The maker must return a widget, as it is used at once. setParent() leaves it hidden
        // until the show() at the end.
        QWidget* made = make_(at);
        made->setParent(this);
        cells_[at] = made;
        fresh.push_back(made);
      }
      // Measured again, since the new cells decide where the rows below start.
      height = rowHeight(row, layout);
    }
    if (height >= 0) {
      if (!guess) guess = height;
      for (std::size_t at = first; at < end; ++at) {
        if (cells_[at] == nullptr) continue;
        const auto column = static_cast<double>(at - first);
        // Rounded from the exact position so that fractions do not add up: a width of 900 gives
        // cells of 289.33, placed at 0, 305 and 611.
        const int x = static_cast<int>(std::lround(column * (layout.cellWidth + gap)));
        cells_[at]->setGeometry(x, top, cellWidth, cellHeight(*cells_[at], cellWidth));
      }
    }
    top += (height >= 0 ? height : guess.value_or(0)) + gap;
  }
  for (QWidget* made : fresh) made->show();
  const int laid = top - gap;
  // Asking only when the total changed keeps a layout pass from setting off another without end.
  if (laid != laidHeight_) {
    laidHeight_ = laid;
    updateGeometry();
  }
}

}  // namespace QovVovividir
