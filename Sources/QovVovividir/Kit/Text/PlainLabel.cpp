/*
 * Builds plain-text labels and colours them through their palette.
 */
#include "QovVovividir/Kit/Text/PlainLabel.h"

#include <QLabel>

namespace QovVovividir {

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  setTextColour(*label, colour);
  return label;
}

void setTextColour(QLabel& label, const QColor& colour) {
  QPalette colours = label.palette();
  // Without a colour group named, setColor writes to all of them, so a disabled label keeps this
  // colour too.
  colours.setColor(QPalette::WindowText, colour);
  label.setPalette(colours);
}

}  // namespace QovVovividir
