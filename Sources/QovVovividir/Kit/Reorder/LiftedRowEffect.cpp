/*
 * Replaces a widget's painting with a scaled copy and, while lifted, puts a shadow and a panel
 * beneath it and a border on top. setLook() takes the state, boundingRectFor() reserves the room
 * the shadow needs, and draw() composes the layers. The blurred shadow is costly, so shadowFor()
 * keeps the last one and makes it again only for another row size.
 */
#include "QovVovividir/Kit/Reorder/LiftedRowEffect.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double corner = 8;
constexpr double shadowOpacity = 0.6;
constexpr double shadowDrop = 6;
// Three box blurs of this radius approximate the shadow's Gaussian blur of radius 14 (a
// deviation of 7: r(r + 1) ≈ 7²); the shadow needs three radii of room on every side.
constexpr int boxRadius = 7;
// 21 points: each of the three passes spreads the shape by 7.
constexpr int shadowPad = 3 * boxRadius;

// One pass of a box blur over `lines` lines of `length` values of an alpha map, the values of a
// line `along` apart and the lines `across` apart; beyond the map's edges everything is clear.
void boxBlur(std::vector<int>& alpha, int lines, int length, int along, int across) {
  // The sums go to a separate line first, because the running window still subtracts original
  // values that lie behind the current index.
  std::vector<int> line(static_cast<std::size_t>(length));
  const int width = 2 * boxRadius + 1;
  for (int each = 0; each < lines; ++each) {
    const auto at = [&](int index) -> int& {
      return alpha[static_cast<std::size_t>(each * across + index * along)];
    };
    // Starts with the first 7 values; index 0 then adds the value at 7. From there the window
    // slides over index - 7 to index + 7, so the cost does not depend on the radius.
    int sum = 0;
    for (int index = 0; index < std::min(boxRadius, length); ++index) sum += at(index);
    for (int index = 0; index < length; ++index) {
      if (index + boxRadius < length) sum += at(index + boxRadius);
      if (index - boxRadius - 1 >= 0) sum -= at(index - boxRadius - 1);
      line[static_cast<std::size_t>(index)] = sum;
    }
    for (int index = 0; index < length; ++index) {
      // Half the width is added to round to nearest: a sum of 100 gives 107 / 15 = 7. The divisor
      // stays 15 at the edges, where the missing values count as clear.
      at(index) = (line[static_cast<std::size_t>(index)] + width / 2) / width;
    }
  }
}

}  // namespace

LiftedRowEffect::LiftedRowEffect(QObject* parent) : QGraphicsEffect(parent) {}

void LiftedRowEffect::setLook(bool lifted, double scale) {
  if (lifted == lifted_ && scale == scale_) return;
  const bool grows = lifted != lifted_;
  lifted_ = lifted;
  scale_ = scale;
  // The bounding rectangle depends on the lift alone, so a change of scale needs no more than a
  // repaint.
  if (grows) updateBoundingRect();
  update();
}

QRectF LiftedRowEffect::boundingRectFor(const QRectF& rect) const {
  if (!lifted_) return rect;
  // The shadow lies 6 lower than the row, so the room below is 27 against 21 on the other sides.
  return rect.adjusted(-shadowPad, -shadowPad, shadowPad, shadowPad + shadowDrop);
}

const QImage& LiftedRowEffect::shadowFor(QSizeF size) {
  if (size == shadowSize_ && !shadow_.isNull()) return shadow_;
  const int width = static_cast<int>(std::ceil(size.width())) + 2 * shadowPad;
  const int height = static_cast<int>(std::ceil(size.height())) + 2 * shadowPad;
  QImage shape(width, height, QImage::Format_Alpha8);
  shape.fill(Qt::transparent);
  {
    // The block ends the painter before the pixels are read and rewritten below.
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(shadowPad, shadowPad), size), corner, corner);
    painter.fillPath(box, QColor(0, 0, 0, static_cast<int>(std::lround(shadowOpacity * 255))));
  }
  std::vector<int> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows of a QImage are padded to 4 bytes, so each is reached through its scan line and not by
    // y * width.
    const uchar* line = shape.constScanLine(y);
    for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y * width + x)] = line[x];
  }
  for (int pass = 0; pass < 3; ++pass) {
    // First along the rows, where neighbours are 1 apart, then down the columns, where they are
    // `width` apart.
    boxBlur(alpha, height, width, 1, width);
    boxBlur(alpha, width, height, width, 1);
  }
  for (int y = 0; y < height; ++y) {
    uchar* line = shape.scanLine(y);
    for (int x = 0; x < width; ++x) {
      line[x] = static_cast<uchar>(alpha[static_cast<std::size_t>(y * width + x)]);
    }
  }
  shadow_ = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  shadowSize_ = size;
  return shadow_;
}

void LiftedRowEffect::draw(QPainter* painter) {
  QPoint offset;
  const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
  if (content.isNull()) return;
  // The device-independent size keeps the row at its logical size on a screen with a higher pixel
  // ratio.
  const QRectF row(QPointF(offset), content.deviceIndependentSize());

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre = row.center();
  // Moving the centre to the origin and back makes the scale shrink the row towards its centre,
  // not towards the painter's origin.
  painter->translate(centre);
  painter->scale(scale_, scale_);
  painter->translate(-centre);
  if (lifted_) {
    // The shape starts 21 inside the shadow image, so the image is drawn at -21 across and 6 - 21
    // = -15 down. The panel then covers the shadow behind the row's content.
    painter->drawImage(row.topLeft() + QPointF(-shadowPad, shadowDrop - shadowPad),
                       shadowFor(row.size()));
    paintRoundedBox(*painter, row, corner, Theme::panel());
  }
  painter->drawPixmap(row.topLeft(), content);
  if (lifted_) {
    QColor border = Theme::selection();
    border.setAlphaF(0.5F);
    paintRoundedBox(*painter, row, corner, Qt::transparent, border);
  }
  painter->restore();
}

}  // namespace QovVovividir
