#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace QovVovividir {

// A stack's layer rows in a Prepare card's scrolling area, kept at its top, its scroll bar
// always shown so that the rows do not shift when the list grows past the area.
QScrollArea* stackRowsArea(QWidget* rows, const QString& name, QWidget* parent);

}  // namespace QovVovividir
