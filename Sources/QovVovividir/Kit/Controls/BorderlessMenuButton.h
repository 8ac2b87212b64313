#pragma once

#include <QToolButton>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Rows/RowAction.h"

namespace QovVovividir {

class RowMenu;

// A title after its symbol, borderless (a soft fill under the pointer), at its own size,
// opening at a press the menu of the owner's entries in their order. Main queue only.
class BorderlessMenuButton : public QToolButton {
 public:
  BorderlessMenuButton(const QString& title, std::string symbol, QWidget* parent = nullptr);

  // The menu's items become these, in order.
  void setEntries(const std::vector<RowAction>& entries);
  RowMenu& entries() const { return *menu_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::string symbol_;
  RowMenu* menu_;
};

}  // namespace QovVovividir
