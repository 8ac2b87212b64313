#pragma once

#include <QFont>
#include <QString>

namespace QovVovividir {

// One line of text in a width: at full size when it fits, else drawn scaled down just enough to
// fit but never below `smallest`, and cut with an ellipsis when even that is too wide. The text
// is drawn under `scale` into a box `width / scale` wide.
struct FittedLine {
  double scale = 1;
  QString text;
};

FittedLine fitLine(const QString& text, const QFont& font, double width, double smallest);

}  // namespace QovVovividir
