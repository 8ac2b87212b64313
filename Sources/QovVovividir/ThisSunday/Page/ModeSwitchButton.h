#pragma once

#include <string>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// One button of the mode switch: its symbol and title in the control font, 12 pt in from each
// side, 30 pt high; the chosen one in the text colour on a rounded hover-coloured box, the other
// in the secondary colour on nothing. Main queue only.
class ModeSwitchButton final : public HoverButton {
 public:
  ModeSwitchButton(const QString& title, std::string symbol, QWidget* parent = nullptr);

  void setChosen(bool chosen);
  bool isChosen() const { return chosen_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::string symbol_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
