#pragma once

#include <QMessageBox>

class QWidget;

namespace QovVovividir {

// The question before a replay's sound comes on while the church is live: "Play the sound on
// this computer?" over "A microphone may hear it and send it to viewers. Headphones are safer.",
// with "Unmute" and "Cancel" (what Return, Escape and the window's close choose). Window-modal
// over `over`'s window, deleted once closed; identifier "clips.unmute.question", its buttons
// ".unmute" and ".cancel". The owner opens it with `open()`.
QMessageBox* unmuteQuestion(QWidget& over);

}  // namespace QovVovividir
