#pragma once

#include <QPalette>
#include <QWidget>

#include "QovVovividir/Kit/Look/Theme.h"

namespace LiveTests {

// The view filled with the canvas colour it sits on in the live window, so its pictures show it
// as the operator sees it.
inline void onCanvas(QWidget& view) {
  view.setAutoFillBackground(true);
  QPalette colours = view.palette();
  colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
  view.setPalette(colours);
}

}  // namespace LiveTests
