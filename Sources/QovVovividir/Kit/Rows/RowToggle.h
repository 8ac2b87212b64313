#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QColor>
#include <QString>

#include "QovVovividir/Kit/Controls/SymbolSquare.h"

namespace QovVovividir {

// The square on/off toggle of a row. It keeps no value of its own and is not checkable: it shows
// the state its owner gives, runs the action on a click, and the owner's new value comes back
// through `setInputs`. On, it shows the filled form of `onSymbol` (`ToggleSymbol::on`) in
// `Theme::text`; off, `offSymbol` unchanged in `Theme::secondaryText`; a tint overrides both.
// It rests on `Theme::panel`.
class RowToggle : public SymbolSquare {
 public:
  struct Inputs {
    bool on = false;
    std::string onSymbol;
    std::string offSymbol;
    QString help;
    std::optional<QColor> tint;
    // What accessibility reads as the toggle's value; empty for none.
    QString accessibleValue;
  };

  RowToggle(Inputs inputs, std::function<void()> action, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }
  void setInputs(Inputs inputs);

 private:
  Inputs inputs_;
};

}  // namespace QovVovividir
