/*
 * Gives a button this label's text, as a QString, and its symbol by name.
 */
#include "QovVovividir/Library/IconLabel.h"

#include <QString>

#include "QovVovividir/Components/QovButton.h"

namespace QovVovividir {

void IconLabel::applyTo(QovButton& button) const {
  button.setText(QString::fromStdString(text));
  button.setSymbol(symbol, false);
}

}  // namespace QovVovividir
