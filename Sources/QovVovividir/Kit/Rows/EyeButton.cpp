/*
 * Maps one seen flag to a complete set of toggle inputs, for the constructor and `setSeen` alike.
 */
#include "QovVovividir/Kit/Rows/EyeButton.h"

namespace QovVovividir {

EyeButton::EyeButton(bool seen, std::function<void()> action, QWidget* parent)
    : RowToggle(inputsFor(seen), std::move(action), parent) {}

RowToggle::Inputs EyeButton::inputsFor(bool seen) {
  return {seen, "eye", "eye.slash", "Shown on Next", std::nullopt, seen ? "shown" : "hidden"};
}

}  // namespace QovVovividir
