/*
 * Maps the on and sending flags to a complete set of toggle inputs, for the constructor and
 * `setSound` alike.
 */
#include "QovVovividir/Kit/Rows/SoundButton.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

SoundButton::SoundButton(bool on, bool sending, std::function<void()> action, QWidget* parent)
    : RowToggle(inputsFor(on, sending), std::move(action), parent) {}

RowToggle::Inputs SoundButton::inputsFor(bool on, bool sending) {
  // `sending` is tested first, so it decides the help whatever `on` is; `on` alone picks the
  // symbol.
  const QString help = sending ? "Sound on, viewers hear it" : on ? "Sound on" : "Sound off";
  return {on,
          "speaker.wave.2",
          "speaker.slash",
          help,
          sending ? std::optional(Theme::red()) : std::nullopt,
          {}};
}

}  // namespace QovVovividir
