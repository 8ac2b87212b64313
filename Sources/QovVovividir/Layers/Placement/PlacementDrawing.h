#pragma once

#include <array>
#include <optional>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "SceneCore/Scene/Editing/Guide.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelRect.h"

// Where the placement overlay draws a layer's box, its handles, its distances to the canvas
// edges and the snapping guides, in the overlay's points, from a box in canvas pixels. Canvas
// pixels map to points by one factor for both axes: the overlay's width over the canvas width.
namespace QovVovividir::PlacementDrawing {

// A distance to one canvas edge: its text and where the middle of its label goes.
struct Label {
  QString text;
  QPointF centre;

  bool operator==(const Label&) const = default;
};

// The handles' side, and how far inside the overlay's edge every handle stays wholly.
inline constexpr double handleSide = 8;
// How far inside the overlay's edge the outline is cut.
inline constexpr double outlineInset = 2;

// Points per canvas pixel; none while the overlay has no area, when nothing is drawn.
std::optional<double> scale(const QSizeF& size, const StreamBase::CanvasSize& canvas);

// The box in points.
QRectF inPoints(const StreamBase::PixelRect& box, double scale);

// The outline of the box in points, cut to the overlay inset by 2 pt; none when nothing of it
// is left.
std::optional<QRectF> outline(const QRectF& box, const QSizeF& size);

// The centres of the eight handles, top-left first and clockwise, on the box's corners and edge
// middles, each kept 4 pt inside the overlay (the box itself is not cut).
std::array<QPointF, 8> handles(const QRectF& box, const QSizeF& size);

// The box's distances to the left, right, top and bottom canvas edges in whole pixels (the
// fraction dropped toward zero, negative past an edge), each halfway across the gap it
// measures.
std::array<Label, 4> labels(const StreamBase::PixelRect& box, const StreamBase::CanvasSize& canvas,
                            const QSizeF& size);

// A guide's line: 1 pt wide across the whole overlay, at its position.
QRectF guideLine(const SceneCore::Guide& guide, double scale, const QSizeF& size);

}  // namespace QovVovividir::PlacementDrawing
