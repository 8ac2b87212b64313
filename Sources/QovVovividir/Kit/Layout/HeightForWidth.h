#pragma once

#include <QWidget>

namespace QovVovividir {

// The height a widget asks for at a width: its height for that width where it has one, else
// the height of its size hint.
inline int heightAtWidth(const QWidget& widget, int width) {
  const int high = widget.hasHeightForWidth() ? widget.heightForWidth(width) : -1;
  return high >= 0 ? high : widget.sizeHint().height();
}

}  // namespace QovVovividir
