#pragma once

#include <QFont>
#include <QString>

#include <string>

class QMessageBox;
class QWidget;

namespace QovVovividir {

// The question that confirms a source's removal: "Remove " the source's name and "?", with the
// message that it leaves every scene and Live. A window-modal message box of plain text over
// `over`'s window, with "Remove" in the destructive role and "Cancel" (what Escape and the
// window's close choose, and the default), deleted once closed; the owner opens it with
// `open()`.
QMessageBox* removeSourceAlert(const std::string& source, QWidget& over);

// The question with the name on one line and cut at its end beyond its share of the line.
QString removeSourceQuestion(const std::string& source, const QFont& font);

}  // namespace QovVovividir
