/*
 * Derives a capsule's look from the label font with wider letter spacing; the constructor and
 * other labels share it through `look`.
 */
#include "QovVovividir/Kit/Marks/Badge.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

QFont tracked() {
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  return font;
}

}  // namespace

FilledLabel::Look Badge::look(QColor fill, QColor text) {
  return {tracked(), text, fill, 8, QSize(0, 20)};
}

Badge::Badge(const QString& title, QColor fill, QColor text, QWidget* parent)
    : FilledLabel(title, look(fill, text), parent) {
  // Pins the height, so a layout cannot stretch the capsule.
  setFixedHeight(20);
}

}  // namespace QovVovividir
