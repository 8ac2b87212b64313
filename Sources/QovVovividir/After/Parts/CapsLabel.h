#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace QovVovividir {

// A small heading of the After screens: the text in capitals, in the label font with 0.66 pt
// between letters, in `colour`, shown as plain text. Main queue only.
class CapsLabel final : public QLabel {
 public:
  CapsLabel(const QString& text, const QColor& colour, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
