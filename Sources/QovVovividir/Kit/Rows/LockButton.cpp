/*
 * Maps one locked flag to a complete set of toggle inputs, for the constructor and `setLocked`
 * alike.
 */
#include "QovVovividir/Kit/Rows/LockButton.h"

namespace QovVovividir {

LockButton::LockButton(bool locked, std::function<void()> action, QWidget* parent)
    : RowToggle(inputsFor(locked), std::move(action), parent) {}

RowToggle::Inputs LockButton::inputsFor(bool locked) {
  return {locked, "lock.fill", "lock.open", locked ? "Unlock" : "Lock", std::nullopt, {}};
}

}  // namespace QovVovividir
