#pragma once

#include <functional>
#include <string>

#include <QColor>

#include "QovVovividir/Kit/Controls/SymbolSquare.h"

namespace QovVovividir {

// The square symbol button of small row actions (remove, copy), 28 by 28 whatever its symbol,
// resting on `Theme::control`. It names no accessibility identifier; its screen gives one.
class IconButton : public SymbolSquare {
 public:
  IconButton(std::string symbol, const QString& help, QColor tint, std::function<void()> action,
             QWidget* parent = nullptr);
};

}  // namespace QovVovividir
