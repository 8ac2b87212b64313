#pragma once

#include <string>

class QMessageBox;
class QWidget;

namespace QovVovividir {

// The question that confirms a saved destination's removal, "Remove " its name and "?" (the
// name on one line, cut at its end when long), with the word that its stream key goes too: a
// window-modal message box of plain text over `over`'s window with "Remove" (destructive, the
// default) and "Cancel" (what Escape and the window's close choose), deleted once closed. The
// owner opens it with `open()`.
QMessageBox* removeDestinationAlert(const std::string& name, QWidget& over);

}  // namespace QovVovividir
