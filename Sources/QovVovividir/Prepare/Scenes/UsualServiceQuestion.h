#pragma once

#include <QMessageBox>
#include <QString>

namespace Studio {
class Rig;
}  // namespace Studio

class QWidget;

namespace QovVovividir {

// The question before the order of service is put back to the church's usual Sunday: "Reset to
// the usual service?" over what comes back and " Your changes to these scenes are removed.",
// with "Reset" (destructive: the studio's reset, which says itself why it could not) and
// "Cancel" (what Escape and the window's close choose). Window-modal over `over`'s window,
// deleted once closed, opened here. `identifier` names the box; its buttons add ".reset" and
// ".cancel". The rig outlives the box.
QMessageBox* usualServiceQuestion(Studio::Rig& rig, const QString& identifier, QWidget& over);

}  // namespace QovVovividir
