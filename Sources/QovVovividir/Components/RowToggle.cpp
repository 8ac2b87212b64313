/*
 * Turns a row toggle's inputs into its symbol, colour and help text, and tells assistive tools
 * when the spoken value changes.
 */
#include "QovVovividir/Components/RowToggle.h"

#include <QAccessible>

#include "QovVovividir/Components/RowToggleAccessible.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Components/ToggleSymbol.h"

namespace QovVovividir {

RowToggle::RowToggle(Inputs inputs, std::function<void()> action, QWidget* parent)
    : SymbolSquare(Theme::panel(), std::move(action), parent) {
  RowToggleAccessible::install();
  setInputs(std::move(inputs));
}

void RowToggle::setInputs(Inputs inputs) {
  // Compared before the move below overwrites the old inputs.
  const bool valueChanged = inputs.accessibleValue != inputs_.accessibleValue;
  inputs_ = std::move(inputs);
  // A given tint wins in both states; without one, the colour alone follows on or off.
  const QColor colour = inputs_.tint.value_or(inputs_.on ? Theme::text() : Theme::secondaryText());
  showSymbol(inputs_.on ? ToggleSymbol::on(inputs_.onSymbol) : inputs_.offSymbol, colour);
  setHelp(inputs_.help);
  if (valueChanged && QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, inputs_.accessibleValue);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace QovVovividir
