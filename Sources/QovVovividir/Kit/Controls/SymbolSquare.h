#pragma once

#include <functional>
#include <string>

#include <QColor>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// The kit's 28 pt square symbol button without a bezel: a box of corner radius 6 with a hairline
// inside its edge, filled `Theme::hover` under the pointer and its own resting fill otherwise,
// the symbol centred in it. Its help text is both the tooltip and the spoken name; a click runs
// the action.
class SymbolSquare : public HoverButton {
 public:
  SymbolSquare(QColor restingFill, std::function<void()> action, QWidget* parent = nullptr);

  // The symbol's name and colour; an unknown name leaves the box empty.
  const std::string& symbol() const { return symbol_; }
  QColor symbolColour() const { return colour_; }
  QString help() const { return toolTip(); }

 protected:
  void showSymbol(std::string symbol, QColor colour);
  void setHelp(const QString& help);
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor restingFill_;
  std::string symbol_;
  QColor colour_;
};

}  // namespace QovVovividir
