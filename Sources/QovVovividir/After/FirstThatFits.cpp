/*
 * Switches between two child widgets by comparing the width at hand with the first one's size
 * hint. Measuring and resizing both go through `chosenFor`, so the height reported belongs to the
 * child that gets shown.
 */
#include "QovVovividir/After/FirstThatFits.h"

#include <QResizeEvent>

#include <algorithm>

namespace QovVovividir {

namespace {

int heightOf(const QWidget& widget, int width) {
  const int high = widget.hasHeightForWidth() ? widget.heightForWidth(width) : -1;
  return high >= 0 ? high : widget.sizeHint().height();
}

}  // namespace

FirstThatFits::FirstThatFits(QWidget* first, QWidget* otherwise, QWidget* parent)
    : QWidget(parent), first_(first), otherwise_(otherwise) {
  first_->setParent(this);
  otherwise_->setParent(this);
  // An explicit hide keeps Qt from showing this child along with its parent before a resize has
  // made the choice.
  otherwise_->hide();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QWidget* FirstThatFits::chosenFor(int width) const {
  // An exact fit counts: with a hint of 480, a width of 480 takes the first and 479 the second.
  return width >= first_->sizeHint().width() ? first_ : otherwise_;
}

int FirstThatFits::heightForWidth(int width) const { return heightOf(*chosenFor(width), width); }

QSize FirstThatFits::sizeHint() const {
  const QSize wanted = first_->sizeHint();
  return {wanted.width(), heightOf(*first_, wanted.width())};
}

QSize FirstThatFits::minimumSizeHint() const {
  // Asking for the first child's full width here would stop a container from ever shrinking far
  // enough to bring in the second.
  return {std::min(otherwise_->minimumSizeHint().width(), first_->sizeHint().width()), 0};
}

void FirstThatFits::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QWidget* chosen = chosenFor(width());
  QWidget* other = chosen == first_ ? otherwise_ : first_;
  other->hide();
  // A child needing 72 in a widget 50 tall still gets 72 and is cut off at the edge, not squeezed.
  chosen->setGeometry(0, 0, width(), std::max(height(), heightOf(*chosen, width())));
  chosen->show();
}

}  // namespace QovVovividir
