#pragma once

#include <functional>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

// The look every labelled button of the layer inspector shares: the symbol and the title side by
// side on one line, shrinking down to 60 % before the title is cut, in the secondary button
// style 32 high, sharing the width of its row. A click runs `action`.
QovButton* inspectorButton(const std::string& title, std::string symbol,
                           const std::string& identifier, std::function<void()> action,
                           QWidget* parent = nullptr);

}  // namespace QovVovividir
