#pragma once

#include <QMessageBox>
#include <QString>

namespace Studio {
class StackEditor;
}  // namespace Studio

class QWidget;

namespace QovVovividir {

// The question before the Holding slide goes back to the plain slide: "Reset to the plain
// slide?" over what goes and what stays, with "Reset" (destructive: the editor's reset, whose
// refusal the studio says) and "Cancel" (what Escape and the window's close choose).
// Window-modal over `over`'s window, deleted once closed, opened here. `identifier` names the
// box; its buttons add ".reset" and ".cancel". The editor outlives the box.
QMessageBox* holdingResetQuestion(Studio::StackEditor& holding, const QString& identifier,
                                  QWidget& over);

}  // namespace QovVovividir
