/*
 * Sets a button's text and symbol together from one label, converting the words from UTF-8.
 */
#include "QovVovividir/Library/Cards/IconLabel.h"

#include <QString>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

void IconLabel::applyTo(QovButton& button) const {
  button.setText(QString::fromStdString(text));
  button.setSymbol(symbol, false);
}

}  // namespace QovVovividir
