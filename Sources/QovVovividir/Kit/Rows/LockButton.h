#pragma once

#include <functional>

#include "QovVovividir/Kit/Rows/RowToggle.h"

namespace QovVovividir {

// Whether a layer is locked: the closed lock or the open one. Its help says what a click will do,
// "Unlock" on a locked layer and "Lock" on an unlocked one.
class LockButton : public RowToggle {
 public:
  LockButton(bool locked, std::function<void()> action, QWidget* parent = nullptr);

  static Inputs inputsFor(bool locked);
  void setLocked(bool locked) { setInputs(inputsFor(locked)); }
};

}  // namespace QovVovividir
