#pragma once

#include <QFont>
#include <QString>

#include <string>

class QMessageBox;
class QWidget;

namespace QovVovividir {

// The question that confirms a layer's removal, "Remove " the layer's name, " from " the scene's
// name and "?", with no message: a window-modal message box of plain text over `over`'s window
// with "Remove" (the default) and "Cancel" (what Escape and the window's close choose), deleted
// once closed. The owner opens it with `open()`; "Remove" alone has the accepting role.
QMessageBox* removeLayerAlert(const std::string& layer, const std::string& scene, QWidget& over);

// The question with each name on one line and cut at its end beyond its share of the line, so
// that a long name leaves the rest of the question in view.
QString removeLayerQuestion(const std::string& layer, const std::string& scene, const QFont& font);

}  // namespace QovVovividir
