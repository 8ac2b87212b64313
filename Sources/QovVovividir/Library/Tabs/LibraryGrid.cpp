/*
 * Puts off making the columns until a show event finds a scroll area among the parents.
 */
#include "QovVovividir/Library/Tabs/LibraryGrid.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace QovVovividir {

LibraryGrid::LibraryGrid(std::size_t count, LibraryColumns::Make make, QWidget* parent)
    : QWidget(parent), count_(count), make_(std::move(make)) {
  setObjectName("library.grid");
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
}

void LibraryGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (columns_ != nullptr) return;
  QScrollArea* scroll = nullptr;
  for (QWidget* up = parentWidget(); up != nullptr && scroll == nullptr; up = up->parentWidget()) {
    scroll = qobject_cast<QScrollArea*>(up);
  }
  if (scroll == nullptr) return;
  // make_ is moved away, so this may run only once, which the columns_ check ensures. A show
  // without a scroll area returns earlier and leaves make_ whole for a later one.
  columns_ = new LibraryColumns(*scroll, count_, std::move(make_), this);
  layout()->addWidget(columns_);
  columns_->show();
}

}  // namespace QovVovividir
