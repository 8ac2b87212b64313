/*
 * Turns on background filling, without which the Window colour would not be drawn, and changes two
 * roles in a copy of the page's palette so that the others stay.
 */
#include "QovVovividir/Prepare/Page/PreparePageLook.h"

#include <QPalette>
#include <QWidget>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

void givePreparePageLook(QWidget& page) {
  page.setAutoFillBackground(true);
  QPalette colours = page.palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  colours.setColor(QPalette::WindowText, Theme::text());
  page.setPalette(colours);
  page.setFont(Theme::body());
}

}  // namespace QovVovividir
