#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace QovVovividir {

// What a question before a removal says and how its buttons stand.
struct RemoveQuestion {
  // The box's identifier; its buttons add ".remove" and ".cancel".
  QString identifier;
  // The title and the text, plain, made for the box's own font (a window's font is not its
  // parent's), so that names can be cut to fit.
  std::function<QString(const QFont&)> question;
  // The line under the question; none when empty.
  QString detail;
  QMessageBox::ButtonRole removeRole;
  // Whether Return chooses "Remove" rather than "Cancel".
  bool removeByDefault;
};

// The question before something is removed: a window-modal message box of plain text over
// `over`'s window with "Remove" and "Cancel" (what Escape and the window's close choose), deleted
// once closed. The owner opens it with `open()`.
QMessageBox* removeAlert(const RemoveQuestion& question, QWidget& over);

}  // namespace QovVovividir
