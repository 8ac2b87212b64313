/*
 * Dresses a plain label as a small heading, all in its constructor.
 */
#include "QovVovividir/After/Parts/CapsLabel.h"

#include <QPalette>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

CapsLabel::CapsLabel(const QString& text, const QColor& colour, QWidget* parent) : QLabel(parent) {
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.66);
  setFont(font);
  setTextFormat(Qt::PlainText);
  // The capitals are made once, here; a text set later through setText shows as it is given.
  setText(text.toUpper());
  setForegroundRole(QPalette::WindowText);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, colour);
  setPalette(colours);
}

}  // namespace QovVovividir
