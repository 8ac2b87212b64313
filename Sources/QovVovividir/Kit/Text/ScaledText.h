#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>

namespace QovVovividir {

// A line of text as an outline of any size, fractions of a point included, so a drawn mark
// keeps its proportions at every size instead of following the nearest whole font size. The
// outline's origin is the start of its baseline; the metrics are at the asked size.
struct ScaledText {
  QPainterPath outline;
  double advance = 0;
  double ascent = 0;
  double descent = 0;
};

// The text in the system's font at `weight`, `size` high in points.
ScaledText scaledText(const QString& text, QFont::Weight weight, double size);

}  // namespace QovVovividir
