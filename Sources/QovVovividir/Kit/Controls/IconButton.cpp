/*
 * Builds a small square button by giving SymbolSquare its resting fill and action, then its
 * symbol, tint and help.
 */
#include "QovVovividir/Kit/Controls/IconButton.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

IconButton::IconButton(std::string symbol, const QString& help, QColor tint,
                       std::function<void()> action, QWidget* parent)
    : SymbolSquare(Theme::control(), std::move(action), parent) {
  showSymbol(std::move(symbol), tint);
  setHelp(help);
}

}  // namespace QovVovividir
