#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace QovVovividir::ClipsIcon {

// The side of the app's own clips glyph, in points.
inline constexpr double side = 16;

// The glyph as a template: the outline of three upright rounded bars, the middle one taller,
// stroked 1.3 pt wide, in a 16 by 16 space with y growing downwards. Made once, on first use;
// being a shape rather than pixels it is sharp at any resolution.
const QPainterPath& image();

// The glyph scaled to fill `box` and drawn in `colour`, as a template is drawn in the
// foreground colour of where it stands.
void paint(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace QovVovividir::ClipsIcon
