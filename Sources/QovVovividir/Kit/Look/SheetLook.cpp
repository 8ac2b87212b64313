/*
 * Styles a dialog through its own properties and palette, with no style sheet, and leaves its
 * height free.
 */
#include "QovVovividir/Kit/Look/SheetLook.h"

#include <QDialog>
#include <QPalette>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

void makeSheet(QDialog& dialog, int width) {
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setFixedWidth(width);
  dialog.setFont(Theme::body());
  dialog.setAutoFillBackground(true);
  // Changes a copy of the dialog's palette, so the other roles keep their colours.
  QPalette colours = dialog.palette();
  colours.setColor(QPalette::Window, Theme::panel());
  colours.setColor(QPalette::WindowText, Theme::text());
  dialog.setPalette(colours);
}

}  // namespace QovVovividir
