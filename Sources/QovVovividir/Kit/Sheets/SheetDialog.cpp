/*
 * Sets up the shared frame of a sheet and its single way out.
 */
#include "QovVovividir/Kit/Sheets/SheetDialog.h"

#include <QPalette>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

SheetDialog::SheetDialog(int width, Close close, QWidget* parent)
    : QDialog(parent), close_(std::move(close)), column_(new QVBoxLayout(this)) {
  setWindowModality(Qt::WindowModal);
  setFixedWidth(width);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::panel());
  palette.setColor(QPalette::WindowText, Theme::text());
  setPalette(palette);
  column_->setContentsMargins(24, 24, 24, 24);
  column_->setSpacing(12);
}

// Calls the base class's done, not reject, which is overridden to come back here and would
// recurse. The sheet is already hidden when the presenter's callback runs.
void SheetDialog::dismiss() {
  QDialog::done(QDialog::Rejected);
  if (close_) close_();
}

}  // namespace QovVovividir
