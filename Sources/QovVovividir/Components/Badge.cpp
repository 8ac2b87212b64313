/*
 * Gives a FilledLabel the theme's label font with its letters 0.6 px further apart, and holds it
 * 20 px high.
 */
#include "QovVovividir/Components/Badge.h"

#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

QFont tracked() {
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return font;
}

}  // namespace

Badge::Badge(const QString& title, QColor fill, QColor text, QWidget* parent)
    : FilledLabel(title, {tracked(), text, fill, 8, QSize(0, 20)}, parent) {
  setFixedHeight(20);
}

}  // namespace QovVovividir
