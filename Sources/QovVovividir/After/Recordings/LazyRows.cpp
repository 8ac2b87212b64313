/*
 * Works out the column's full height from the count and the first row's height, so the scroll
 * range is right before the other rows exist. Scrolling, showing, and a resize of the column or
 * the viewport all lead to place(), which makes the missing rows in view through makeAt() and then
 * positions each made row. Made rows stay in rows_, where null marks a row not made yet.
 */
#include "QovVovividir/After/Recordings/LazyRows.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace QovVovividir {

LazyRows::LazyRows(QScrollArea& scroll, std::size_t count, int gap, Make make, QWidget* parent)
    : QWidget(parent), scroll_(scroll), gap_(gap), make_(std::move(make)), rows_(count, nullptr) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  scroll_.viewport()->installEventFilter(this);
  QObject::connect(scroll_.verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this] { place(); });
  if (!rows_.empty()) {
    makeAt(0);
    // At least 1, so that with no gap the pitch place() divides by is not zero.
    rowHeight_ = std::max(1, rows_[0]->sizeHint().height());
  }
}

void LazyRows::makeAt(std::size_t at) {
  QWidget* made = make_(at);
  made->setParent(this);
  rows_[at] = made;
}

std::size_t LazyRows::made() const {
  return static_cast<std::size_t>(
      std::count_if(rows_.begin(), rows_.end(), [](const QWidget* row) { return row; }));
}

int LazyRows::columnHeight() const {
  if (rows_.empty()) return 0;
  const auto count = static_cast<int>(rows_.size());
  // Gaps lie only between rows: 3 rows of 61 with a gap of 8 take 183 + 16 = 199.
  return count * rowHeight_ + (count - 1) * gap_;
}

QSize LazyRows::sizeHint() const {
  return {rows_.empty() ? 0 : rows_[0]->sizeHint().width(), columnHeight()};
}

QSize LazyRows::minimumSizeHint() const { return {0, columnHeight()}; }

void LazyRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LazyRows::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  place();
}

bool LazyRows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_.viewport() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void LazyRows::place() {
  if (rows_.empty() || !isVisible()) return;
  // The part of the column the scroll area shows now.
  const QWidget& viewport = *scroll_.viewport();
  // Negative while the column starts below the viewport's top; clamped, since a negative row would
  // wrap to a huge index.
  const int seenTop = std::max(0, mapFromGlobal(viewport.mapToGlobal(QPoint(0, 0))).y());
  const int seenBottom = seenTop + viewport.height();
  const int pitch = rowHeight_ + gap_;
  const auto first = static_cast<std::size_t>(seenTop / pitch);
  // With a pitch of 69, a view from 138 to 438 covers rows 2 to 6.
  const auto last = std::min(rows_.size() - 1, static_cast<std::size_t>(seenBottom / pitch));
  for (std::size_t at = first; at <= last && at < rows_.size(); ++at) {
    if (rows_[at] == nullptr) makeAt(at);
  }
  for (std::size_t at = 0; at < rows_.size(); ++at) {
    QWidget* row = rows_[at];
    if (row == nullptr) continue;
    row->setGeometry(0, static_cast<int>(at) * pitch, width(), rowHeight_);
    if (row->isHidden()) row->show();
  }
}

}  // namespace QovVovividir
