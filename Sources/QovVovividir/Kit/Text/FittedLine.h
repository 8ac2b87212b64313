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

// What of a text one line shows: its line breaks as spaces, and no more than its first 2048
// characters. No line of a screen holds more (each is at least 2 pt wide), so a name a megabyte
// long costs no more to measure and cut than one that fills the screen.
QString lineText(const QString& text);

}  // namespace QovVovividir
