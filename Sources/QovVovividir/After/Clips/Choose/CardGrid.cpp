/*
 * Places cards by arithmetic and makes each one when scrolling brings its row near. The first
 * card's height stands for every row, so the full height is known while most places in cards_ may
 * still be null. place() both makes and moves cards; resizing, showing, scrolling and a new
 * viewport size all lead to it. It does nothing while the grid is not visible, and the show event
 * then catches up.
 */
#include "QovVovividir/After/Clips/Choose/CardGrid.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "QovVovividir/After/Clips/Choose/ChooseCard.h"
#include "QovVovividir/Kit/Layout/HeightForWidth.h"

namespace QovVovividir {

CardGrid::CardGrid(QScrollArea& scroll, std::size_t count, Make make, QWidget* last,
                   QWidget* parent)
    : QWidget(parent),
      scroll_(scroll),
      viewport_(scroll.viewport()),
      make_(std::move(make)),
      cards_(count, nullptr),
      last_(last) {
  last_->setParent(this);
  if (!cards_.empty()) {
    // cardHeight() measures this card, so it has to exist before a layout first asks for the
    // grid's height.
    cards_[0] = make_(0);
    cards_[0]->setParent(this);
  }
  scroll_.viewport()->installEventFilter(this);
  QObject::connect(scroll_.verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this] { place(); });
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

CardGrid::Columns CardGrid::gridColumns(int width) {
  const int count = std::max(1, (width + gap) / (narrowest + gap));
  return {count, std::clamp((width - gap * (count - 1)) / count, 1, widest)};
}

int CardGrid::cardHeight(int columnWidth) const {
  return cards_.empty() ? 0 : heightAtWidth(*cards_[0], columnWidth);
}

int CardGrid::lastHeight(int columnWidth) const {
  return std::max(heightAtWidth(*last_, columnWidth), last_->minimumHeight());
}

int CardGrid::heightForWidth(int width) const {
  const Columns columns = gridColumns(width);
  const auto across = static_cast<std::size_t>(columns.count);
  const int card = cardHeight(columns.width);
  // The tile comes after the cards, so only the last row can be of another height.
  const std::size_t lastRow = cards_.size() / across;
  // With 7 cards in 3 columns, two rows are full and one card shares the tile's row, so the taller
  // of the two counts. With 6 the tile has the third row to itself.
  const bool cardsBeside = cards_.size() > lastRow * across;
  return static_cast<int>(lastRow) * (card + gap) +
         std::max(lastHeight(columns.width), cardsBeside ? card : 0);
}

QSize CardGrid::sizeHint() const {
  const int width = 3 * widest + 2 * gap;
  return {width, heightForWidth(width)};
}

QSize CardGrid::minimumSizeHint() const { return {narrowest, 0}; }

void CardGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CardGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  place();
}

bool CardGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void CardGrid::place() {
  if (!isVisible()) return;
  const Columns columns = gridColumns(width());
  const auto across = static_cast<std::size_t>(columns.count);
  const int pitch = cardHeight(columns.width) + gap;
  // The band of the grid on view, and how far beyond it cards are made ahead of scrolling.
  int seenTop = 0;
  int seenBottom = height();
  int reach = 0;
  if (const QWidget* held = scroll_.widget(); held != nullptr && held->isAncestorOf(this)) {
    const int view = scroll_.viewport()->height();
    // The scroll value turned into the grid's own coordinates: scrolled to 500 with the grid 100
    // down the held widget, the view begins at 400.
    seenTop = scroll_.verticalScrollBar()->value() - mapTo(held, QPoint(0, 0)).y();
    seenBottom = seenTop + view;
    reach = view;
  }
  // Each row is taken with the gap under it, so that every point of the band lies in one row.
  const int from = seenTop - reach;
  const int to = seenBottom + reach;
  // An end at or above 0 means the grid still lies wholly below the reach, so no card is needed
  // yet.
  if (to > 0 && !cards_.empty()) {
    // A start above the grid is raised to 0 before the cast, as a negative number would become a
    // huge index. The end is exclusive, hence the - 1: with a pitch of 250, a band from -200 to
    // 1600 takes rows 0 to 6.
    const auto first = static_cast<std::size_t>(std::max(0, from) / pitch);
    const auto last = static_cast<std::size_t>((to - 1) / pitch);
    const std::size_t end = std::min(cards_.size(), (last + 1) * across);
    for (std::size_t at = first * across; at < end; ++at) {
      if (cards_[at] != nullptr) continue;
      cards_[at] = make_(at);
      cards_[at]->setParent(this);
    }
  }
  const auto cellAt = [&](std::size_t at) {
    return QPoint(static_cast<int>(at % across) * (columns.width + gap),
                  static_cast<int>(at / across) * pitch);
  };
  for (std::size_t at = 0; at < cards_.size(); ++at) {
    ChooseCard* card = cards_[at];
    if (card == nullptr) continue;
    card->setGeometry(QRect(cellAt(at), QSize(columns.width, pitch - gap)));
    // A child given to a parent already on screen stays hidden until it is shown.
    if (card->isHidden()) card->show();
  }
  // The tile takes the cell after the last card, the same one heightForWidth() counts it in.
  last_->setGeometry(QRect(cellAt(cards_.size()), QSize(columns.width, lastHeight(columns.width))));
}

}  // namespace QovVovividir
