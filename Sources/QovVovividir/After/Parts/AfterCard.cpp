#include "QovVovividir/After/Parts/AfterCard.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/Kit/Look/RoundedBox.h"

namespace QovVovividir {

namespace {

// An item that may take the column's whole width: one of a fixed width may not, whatever its
// policy.
bool growsWide(const QWidget& item) {
  return (item.sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag) != 0 &&
         item.maximumWidth() == QWIDGETSIZE_MAX;
}

// An item that asks for all the height it can get.
bool growsTall(const QWidget& item) {
  return (item.sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0 &&
         item.maximumHeight() == QWIDGETSIZE_MAX;
}

bool any(const std::vector<QWidget*>& content, bool (*test)(const QWidget&)) {
  return std::any_of(content.begin(), content.end(), [test](QWidget* item) { return test(*item); });
}

}  // namespace

AfterCard::AfterCard(int padding, int spacing, QColor fill, QColor border, double radius,
                     bool fillsHeight, Qt::Alignment alignment,
                     const std::vector<QWidget*>& content, QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border), radius_(radius), fillsHeight_(fillsHeight) {
  auto* column = new QWidget(this);
  auto* items = new QVBoxLayout(column);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(spacing);
  for (QWidget* item : content) {
    // A box layout centres an item narrower than its column; these keep to the leading edge.
    items->addWidget(item, 0, growsWide(*item) ? Qt::Alignment() : Qt::AlignLeading);
  }

  // A column that may grow spans the card's inset width (or height) whatever the placement;
  // only a column of its own size is placed, centred on an axis the alignment leaves open.
  Qt::Alignment placement;
  if (!any(content, growsWide)) {
    const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
    placement |= across ? across : Qt::AlignHCenter;
  }
  if (!fillsHeight) {
    placement |= Qt::AlignTop;
  } else if (!any(content, growsTall)) {
    const Qt::Alignment down = alignment & Qt::AlignVertical_Mask;
    placement |= down ? down : Qt::AlignVCenter;
  }
  auto* inset = new QVBoxLayout(this);
  inset->setContentsMargins(padding, padding, padding, padding);
  inset->setSpacing(0);
  inset->addWidget(column, 0, placement);
  setSizePolicy(QSizePolicy::Expanding,
                fillsHeight ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

// A layout takes a widget's size hint for the most a widget of its content's height may have,
// and the hint is measured unwrapped; at the width the card has, wrapped text may need more.
QSize AfterCard::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  if (!fillsHeight_ && hasHeightForWidth()) hint.setHeight(heightForWidth(width()));
  return hint;
}

void AfterCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!fillsHeight_ && hasHeightForWidth() && event->oldSize().width() != width()) {
    updateGeometry();
  }
}

void AfterCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), radius_, fill_, border_);
}

}  // namespace QovVovividir
