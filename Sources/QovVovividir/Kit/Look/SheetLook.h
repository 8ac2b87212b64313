#pragma once

class QDialog;

namespace QovVovividir {

// Makes the dialog a sheet of the studio: window-modal, `width` points wide, in the body font,
// with the panel's background and the text colour.
void makeSheet(QDialog& dialog, int width);

}  // namespace QovVovividir
