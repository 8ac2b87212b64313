#pragma once

#include <QColor>
#include <QFont>

class QLabel;

namespace QovVovividir {

// The small text of sheets' field titles, hints and problems: 12 pt, regular.
QFont smallText();

// A label of outside or own text shown as plain text only, in that font and colour.
QLabel* sheetText(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

}  // namespace QovVovividir
