#pragma once

#include <QToolButton>

#include <vector>

#include "QovVovividir/Kit/Rows/RowAction.h"

namespace QovVovividir {

class RowMenu;

// "Add layer" with its symbol on the card of a layer row, 32 pt high, 12 pt of card either side
// of its face, opening at a press the menu of the owner's entries in their order.
// Main queue only.
class HoldingAddLayerMenu final : public QToolButton {
 public:
  explicit HoldingAddLayerMenu(const std::vector<RowAction>& entries, QWidget* parent = nullptr);

  RowMenu& entries() const { return *menu_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int height = 32;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  RowMenu* menu_;
};

}  // namespace QovVovividir
