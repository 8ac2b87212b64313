#pragma once

#include <string>
#include <string_view>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// A plain button on the card of a layer row, as wide as its column: a symbol and a one-line
// title centred together, 8 pt of card above and below them. It sits at the end of a list of
// rows and adds one more ("Add scene"). Pressed it dims; only the rounded card takes clicks.
class RowCardButton final : public HoverButton {
 public:
  RowCardButton(std::string_view title, std::string symbol, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  const std::string symbol_;
};

}  // namespace QovVovividir
