/*
 * Turns a layer's box in canvas pixels into the shapes the overlay paints. scale() gives the
 * factor, inPoints() applies it to the box, and outline() and handles() work on the result in
 * points. labels() starts from the pixel box instead, because its texts give pixels while its
 * centres are in points. Nothing is stored between calls.
 */
#include "QovVovividir/Layers/Placement/PlacementDrawing.h"

#include <algorithm>
#include <cmath>

namespace QovVovividir::PlacementDrawing {
namespace {

// Whole pixels, the fraction dropped toward zero; adding zero turns a negative zero positive.
QString pixels(double value) {
  // So -3.7 reads "-3 px", and -0.4 reads "0 px" rather than "-0 px".
  return QString::number(std::trunc(value) + 0.0, 'f', 0) + QStringLiteral(" px");
}

// Kept between the lower and the upper bound; at the lower one when the room is narrower than
// the two margins.
double kept(double value, double margin, double length) {
  return std::max(margin, std::min(value, length - margin));
}

}  // namespace

std::optional<double> scale(const QSizeF& size, const StreamBase::CanvasSize& canvas) {
  // Written as "not above 0" so that a size that is not a number is turned away too.
  if (!(size.width() > 0) || !(size.height() > 0)) return std::nullopt;
  return size.width() / static_cast<double>(canvas.width);
}

QRectF inPoints(const StreamBase::PixelRect& box, double scale) {
  return QRectF(box.x * scale, box.y * scale, box.width * scale, box.height * scale);
}

std::optional<QRectF> outline(const QRectF& box, const QSizeF& size) {
  const QRectF inside = QRectF(QPointF(0, 0), size)
                            .adjusted(outlineInset, outlineInset, -outlineInset, -outlineInset);
  // Normalizing first gives a box of negative width or height a proper area. In an overlay of 100
  // by 50, a box at (-10, 10) of 50 by 60 is cut to (2, 10) of 38 by 38.
  const QRectF cut = box.normalized().intersected(inside);
  if (cut.isEmpty()) return std::nullopt;
  return cut;
}

std::array<QPointF, 8> handles(const QRectF& box, const QSizeF& size) {
  static constexpr std::array<QPointF, 8> fractions{
      QPointF(0, 0), QPointF(0.5, 0), QPointF(1, 0), QPointF(1, 0.5),
      QPointF(1, 1), QPointF(0.5, 1), QPointF(0, 1), QPointF(0, 0.5)};
  const double margin = handleSide / 2;
  std::array<QPointF, 8> centres;
  for (std::size_t index = 0; index < fractions.size(); ++index) {
    const QPointF& fraction = fractions[index];
    // Each axis is held by itself, so a handle far off the left edge comes to x = 4 and keeps its
    // height: a box outside the overlay still shows its handles along the edge.
    centres[index] =
        QPointF(kept(box.left() + fraction.x() * box.width(), margin, size.width()),
                kept(box.top() + fraction.y() * box.height(), margin, size.height()));
  }
  return centres;
}

std::array<Label, 4> labels(const StreamBase::PixelRect& box, const StreamBase::CanvasSize& canvas,
                            const QSizeF& size) {
  // With no area there is no scale; 0 keeps the sums defined, and the texts stay right since they
  // do not use it.
  const double s = scale(size, canvas).value_or(0);
  const double width = size.width();
  const double height = size.height();
  const double middleY = (box.y + box.height / 2) * s;
  const double middleX = (box.x + box.width / 2) * s;
  const double right = (box.x + box.width) * s;
  const double bottom = (box.y + box.height) * s;
  const auto canvasWidth = static_cast<double>(canvas.width);
  const auto canvasHeight = static_cast<double>(canvas.height);
  // With a canvas 1920 wide shown 960 wide, a box at x 200 and 400 wide reads "200 px" centred at
  // 50 and "1320 px" centred at 300 + (960 - 300) / 2 = 630. Past an edge the distance is negative
  // and the centre lies outside the overlay.
  return {Label{pixels(box.x), QPointF(box.x * s / 2, middleY)},
          Label{pixels(canvasWidth - box.x - box.width),
                QPointF(right + (width - right) / 2, middleY)},
          Label{pixels(box.y), QPointF(middleX, box.y * s / 2)},
          Label{pixels(canvasHeight - box.y - box.height),
                QPointF(middleX, bottom + (height - bottom) / 2)}};
}

QRectF guideLine(const SceneCore::Guide& guide, double scale, const QSizeF& size) {
  const double at = guide.position * scale;
  // A guide on the x axis fixes an x, so its line runs from top to bottom. The half point centres
  // it: position 960 at scale 0.5 covers 479.5 to 480.5.
  if (guide.axis == SceneCore::Guide::Axis::x) return QRectF(at - 0.5, 0, 1, size.height());
  return QRectF(0, at - 0.5, size.width(), 1);
}

}  // namespace QovVovividir::PlacementDrawing
