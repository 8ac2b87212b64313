/*
 * Shows good checks as labels in a grid and reuses labels between calls. present matches the given
 * checks against shown_, which maps each id to its label and the words it was made with, then
 * drops the ids no longer given. place puts the labels of order_ into the grid, filling each line
 * before the next.
 */
#include "QovVovividir/ThisSunday/Checks/FineChecks.h"

#include <QGridLayout>
#include <QPainter>

#include <algorithm>
#include <set>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/ThisSunday/Checks/TickLabel.h"

namespace QovVovividir {

// At least one column is kept, because place divides by columns_: a count of 0 or less becomes 1.
FineChecks::FineChecks(int columns, QWidget* parent)
    : QWidget(parent), columns_(std::max(1, columns)), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(12, 12, 12, 12);
  grid_->setVerticalSpacing(8);
  grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  for (int column = 0; column < columns_; ++column) grid_->setColumnStretch(column, 1);
}

void FineChecks::present(const std::vector<Studio::SundayCheck>& fine) {
  std::vector<TickLabel*> order;
  order.reserve(fine.size());
  std::set<std::string> kept;
  for (const Studio::SundayCheck& check : fine) {
    // When an id is given twice, the first check wins and the second is ignored.
    if (!kept.insert(check.id).second) continue;  // one label an id
    Shown& shown = shown_[check.id];
    if (shown.label == nullptr || shown.title != check.title || shown.sentence != check.sentence) {
      delete shown.label;
      shown = Shown{check.title, check.sentence,
                    new TickLabel(QString::fromStdString(check.title), "checkmark.circle", this)};
      shown.label->setObjectName(QString::fromStdString("sunday.check." + check.id));
      shown.label->setToolTip(QString::fromStdString(check.sentence));
    }
    order.push_back(shown.label);
  }
  std::erase_if(shown_, [&kept](const auto& each) {
    if (kept.contains(each.first)) return false;
    delete each.second.label;
    return true;
  });
  if (order == order_) return;
  order_ = std::move(order);
  place();
}

void FineChecks::place() {
  while (grid_->count() > 0) delete grid_->takeAt(0);
  for (std::size_t index = 0; index < order_.size(); ++index) {
    const int at = static_cast<int>(index);
    // With 3 columns, index 4 lands in row 4 / 3 = 1 and column 4 % 3 = 1, both counted from 0.
    grid_->addWidget(order_[index], at / columns_, at % columns_, Qt::AlignLeft | Qt::AlignVCenter);
    order_[index]->show();
  }
}

void FineChecks::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::control());
}

}  // namespace QovVovividir
