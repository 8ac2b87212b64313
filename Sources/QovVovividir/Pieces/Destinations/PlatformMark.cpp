#include "QovVovividir/Pieces/Destinations/PlatformMark.h"

#include <QPainter>

#include <cmath>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ScaledText.h"

namespace QovVovividir {

namespace Triangle {

QPainterPath path(const QRectF& frame) {
  QPainterPath shape;
  shape.moveTo(frame.topLeft());
  shape.lineTo(frame.right(), frame.center().y());
  shape.lineTo(frame.bottomLeft());
  shape.closeSubpath();
  return shape;
}

}  // namespace Triangle

namespace {

using Kind = Studio::SavedDestination::Kind;

QRectF centred(const QRectF& square, double width, double height) {
  QRectF frame(0, 0, width, height);
  frame.moveCenter(square.center());
  return frame;
}

void paintYouTube(QPainter& painter, const QRectF& square) {
  const double s = square.width();
  QPainterPath body;
  body.addRoundedRect(centred(square, s, 0.7 * s), 0.22 * s, 0.22 * s);
  painter.fillPath(body, QColor(255, 0, 0));
  painter.fillPath(Triangle::path(centred(square, 0.28 * s, 0.3 * s).translated(0.03 * s, 0)),
                   Qt::white);
}

void paintFacebook(QPainter& painter, const QRectF& square) {
  const double s = square.width();
  QPainterPath circle;
  circle.addEllipse(square);
  painter.fillPath(circle, QColor(24, 119, 242));

  // The letter itself stands on the circle's bottom, its advance centred on the circle, then
  // shifted right and down, so the circle cuts its stem off. Its ink, not its line box, is what
  // stands there: the faces of a desktop here reserve descents from a fifth to a quarter of
  // their size, and standing the line box on the circle left the letter floating inside it.
  const ScaledText letter = scaledText(QStringLiteral("f"), QFont::Black, 0.86 * s);
  const QPointF baseline(square.center().x() - letter.advance / 2 + 0.06 * s,
                         square.bottom() - letter.outline.boundingRect().bottom() + 0.14 * s);
  painter.save();
  painter.setClipPath(circle, Qt::IntersectClip);
  painter.fillPath(letter.outline.translated(baseline), Qt::white);
  painter.restore();
}

void paintOtherServer(QPainter& painter, const QRectF& square) {
  const double side = 0.75 * square.width();
  Symbols::paint(painter, centred(square, side, side), "server.rack", Theme::text());
}

}  // namespace

void paintPlatformMark(QPainter& painter, const QRectF& square, Kind kind) {
  if (square.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case Kind::youTube:
      paintYouTube(painter, square);
      break;
    case Kind::facebook:
      paintFacebook(painter, square);
      break;
    case Kind::custom:
      paintOtherServer(painter, square);
      break;
  }
  painter.restore();
}

PlatformMark::PlatformMark(Kind kind, double size, QWidget* parent)
    : QWidget(parent), kind_(kind), size_(size) {
  TESSARY_PRECONDITION(std::isfinite(size) && size > 0, "a mark has a positive finite size");
  const int side = static_cast<int>(std::ceil(size));
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlatformMark::setKind(Kind kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  update();
}

void PlatformMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRectF square(0, 0, size_, size_);
  square.moveCenter(QRectF(rect()).center());
  paintPlatformMark(painter, square, kind_);
}

}  // namespace QovVovividir
