#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace QovVovividir {

// The small title of panels and sections: plain text in `Theme::label`, spaced by `tracking`
// points between letters, in `Theme::secondaryText`, never cut.
QLabel* titleText(const QString& text, double tracking, QWidget* parent);

}  // namespace QovVovividir
