#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

namespace QovVovividir {

struct QovButtonStyle;

// What the studio's buttons share of their look: the rounded box of 6 pt corners, its title
// kept 12 pt from either side, and how a press and a disabled button are drawn.
namespace ButtonFace {

inline constexpr double radius = 6;
inline constexpr int padding = 12;

// Sets the painter up for the button's face (dimmed when disabled, shrunk to 0.96 about its
// centre while pressed) and fills the box in the style's colours.
void paintBox(QPainter& painter, const QRectF& box, const QovButtonStyle& style, bool hovering,
              bool down, bool enabled);

// Whether a point of the button (in its own coordinates) falls within its rounded box.
bool hits(const QRectF& box, QPointF position);

}  // namespace ButtonFace
}  // namespace QovVovividir
