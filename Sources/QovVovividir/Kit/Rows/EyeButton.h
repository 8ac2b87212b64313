#pragma once

#include <functional>

#include "QovVovividir/Kit/Rows/RowToggle.h"

namespace QovVovividir {

// Whether a layer is seen: the filled eye when seen, the struck-out eye when hidden. Its help,
// "Shown on Next", is the same in both states; only its accessible value, "shown" or "hidden",
// tells which.
class EyeButton : public RowToggle {
 public:
  EyeButton(bool seen, std::function<void()> action, QWidget* parent = nullptr);

  static Inputs inputsFor(bool seen);
  void setSeen(bool seen) { setInputs(inputsFor(seen)); }
};

}  // namespace QovVovividir
