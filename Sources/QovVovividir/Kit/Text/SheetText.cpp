#include "QovVovividir/Kit/Text/SheetText.h"

#include <QLabel>
#include <QPalette>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QFont smallText() { return Theme::font(12, Theme::Weight::regular); }

QLabel* sheetText(const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, colour);
  label->setPalette(colours);
  // Inside a button a label would take the button's text role; it keeps its own colour.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

}  // namespace QovVovividir
