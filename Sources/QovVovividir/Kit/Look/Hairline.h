#pragma once

#include <Qt>

class QWidget;

namespace QovVovividir {

// A 1 pt line in the hairline colour between two parts of a view: across (`Qt::Horizontal`, a
// fixed height) or upright (`Qt::Vertical`, a fixed width), stretched along the other way.
QWidget* hairline(Qt::Orientation orientation, QWidget* parent = nullptr);

}  // namespace QovVovividir
