/*
 * Keeps one button for each page and lays them out in rows inside a scroll area that sets its own
 * height. setPages() remakes the buttons when the count differs, then restyles the page left and
 * the page entered. place() works out the columns, the cells and the height, and runs after a
 * remake and on each resize.
 */
#include "QovVovividir/Layers/Media/PageGrid.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <tuple>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

namespace {

QovButtonStyle pageStyle(bool shown) {
  return {shown ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary,
          PageGrid::buttonHeight, true};
}

}  // namespace

PageGrid::PageGrid(Press press, QWidget* parent)
    : QScrollArea(parent), press_(std::move(press)), cells_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  cells_->setAutoFillBackground(false);
  setWidget(cells_);
  setFixedHeight(0);
}

void PageGrid::setPages(int count, int page) {
  count = std::max(count, 0);
  if (count != this->count()) {
    remake(count);
    // Fresh buttons are all secondary, so no page counts as shown yet; without this, an unchanged
    // page number would return below and leave its button unmarked.
    page_ = -1;
  }
  if (page == page_) return;
  // The bounds check skips the -1 left by a remake, and a page outside the count, which then marks
  // no button.
  for (const int index : {page_, page}) {
    if (index >= 0 && index < this->count())
      buttons_[static_cast<std::size_t>(index)]->setButtonStyle(pageStyle(index == page));
  }
  page_ = page;
}

void PageGrid::remake(int count) {
  for (QovButton* button : buttons_) delete button;
  buttons_.clear();
  buttons_.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    const QString number = QString::number(index + 1);
    auto* button = new QovButton(number.toStdString(), pageStyle(false), cells_);
    button->setObjectName(QStringLiteral("layers.selected.page.") + number);
    button->setAccessibleName(QStringLiteral("Page ") + number);
    connect(button, &QovButton::clicked, this, [this, index] { press_(index); });
    button->show();
    buttons_.push_back(button);
  }
  place();
}

void PageGrid::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  place();
}

void PageGrid::place() {
  const int count = this->count();
  // The room the cells have: the bar takes its width only when the rows overflow.
  const auto layOut = [&](int width) {
    // Each column but the last needs a gap too, hence the added gap: 300 wide gives 304 / 56 = 5
    // columns, whose cells become (300 - 16) / 5 = 56 wide with 2 left over on each side.
    const int columns = std::max(1, (width + gap) / (leastWidth + gap));
    const int rows = (count + columns - 1) / columns;
    return std::pair{columns, rows == 0 ? 0 : rows * buttonHeight + (rows - 1) * gap};
  };
  int width = std::max(this->width(), 0);
  auto [columns, height] = layOut(width);
  // Three rows take 3 * 24 + 2 * 4 = 80 and just fit. A fourth makes 108, so the bar's width is
  // taken off and the columns are counted again, which may add rows.
  if (height > mostHeight) {
    width -= verticalScrollBar()->sizeHint().width();
    std::tie(columns, height) = layOut(std::max(width, 0));
  }
  const int cell = std::max(1, (width - (columns - 1) * gap) / columns);
  // The cells are centred in the width they leave over.
  const int left = std::max(0, (width - (columns * cell + (columns - 1) * gap)) / 2);
  for (int index = 0; index < count; ++index) {
    const int column = index % columns;
    const int row = index / columns;
    buttons_[static_cast<std::size_t>(index)]->setGeometry(
        left + column * (cell + gap), row * (buttonHeight + gap), cell, buttonHeight);
  }
  cells_->resize(std::max(width, 0), height);
  setFixedHeight(std::min(height, mostHeight));
}

}  // namespace QovVovividir
