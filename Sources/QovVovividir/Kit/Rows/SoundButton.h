#pragma once

#include <functional>

#include "QovVovividir/Kit/Rows/RowToggle.h"

namespace QovVovividir {

// Whether viewers hear a layer's source: the speaker with its waves or struck out. Its help says
// what is the case now; while viewers hear the source (`sending`) the symbol is red, on or off.
class SoundButton : public RowToggle {
 public:
  SoundButton(bool on, bool sending, std::function<void()> action, QWidget* parent = nullptr);

  static Inputs inputsFor(bool on, bool sending);
  void setSound(bool on, bool sending) { setInputs(inputsFor(on, sending)); }
};

}  // namespace QovVovividir
