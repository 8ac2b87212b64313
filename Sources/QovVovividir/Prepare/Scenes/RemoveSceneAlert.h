#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace QovVovividir {

// The question before a scene leaves the order of service: "Remove " the scene's shown name
// " from the order of service?", the name on one line and cut to fit the box's font, over "Its
// layers go too. This cannot be undone.", with "Remove" (destructive) and "Cancel" (what Return,
// Escape and the window's close choose). Window-modal over `over`'s window, deleted once
// closed; identifier "scenes.removescene", its buttons ".remove" and ".cancel". The owner opens
// it with `open()` and acts on the scene it asked about.
QString removeSceneQuestion(const QString& shownName, const QFont& font);
QMessageBox* removeSceneAlert(const QString& shownName, QWidget& over);

}  // namespace QovVovividir
