#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace QovVovividir {

// A label that shows its text as plain text, never as markup, in that font and colour.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour,
                   QWidget* parent = nullptr);
// Another colour for such a label's text.
void setTextColour(QLabel& label, const QColor& colour);

}  // namespace QovVovividir
