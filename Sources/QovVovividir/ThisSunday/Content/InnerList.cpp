/*
 * Puts a column of rows inside a scroll area and turns the row count into a height range. The
 * owner adds rows through the header's accessor and calls setRowCount itself, as nothing here
 * counts the layout's items.
 */
#include "QovVovividir/ThisSunday/Content/InnerList.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/Kit/Layout/CardScroll.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;

}  // namespace

InnerList::InnerList(QWidget* parent) : QWidget(parent) {
  auto* content = new QWidget;
  rows_ = new QVBoxLayout(content);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(spacing);
  rows_->setAlignment(Qt::AlignTop | Qt::AlignLeading);
  scroll_ = cardScroll(content, this);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroll_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setRowCount(1);
}

void InnerList::setRowCount(int count) {
  rowCount_ = std::max(1, count);
  setMinimumHeight(shortest);
  setMaximumHeight(tallest());
  updateGeometry();
}

// Three rows give 132. The result is never below the shortest height, which std::clamp in sizeHint
// needs of its upper bound.
int InnerList::tallest() const { return std::max(shortest, rowCount_ * rowHeight); }

// As tall as the rows want, within the list's bounds; a longer list scrolls.
QSize InnerList::sizeHint() const {
  // Asks the scrolled content rather than the scroll area, whose own hint would not follow the
  // rows.
  const int wanted = scroll_->widget()->sizeHint().height();
  return {scroll_->widget()->sizeHint().width(), std::clamp(wanted, shortest, tallest())};
}

QSize InnerList::minimumSizeHint() const { return {0, shortest}; }

}  // namespace QovVovividir
