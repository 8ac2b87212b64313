/*
 * Paints one step's mark by its state: a symbol alone for `seen` and `toFix`, the step's number on
 * a disc or in a ring for `here` and `unseen`. The painter is saved first and restored last, so
 * the caller's pen, brush, font and render hints survive.
 */
#include "QovVovividir/ThisSunday/Page/StepDot.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

using RailState = ThisSundayModel::RailState;

constexpr double seenSymbol = 12;
constexpr double toFixSymbol = 13;
constexpr double ringWidth = 1;

// A square about the frame's middle: in a 20 pt frame at the origin, a side of 12 starts at 10 - 6
// = 4 on both axes.
QRectF centred(const QRectF& frame, double side) {
  return {frame.center().x() - side / 2, frame.center().y() - side / 2, side, side};
}

// Sets its own pen, which the disc case relies on, having just turned the pen off.
void paintNumber(QPainter& painter, const QRectF& frame, SundayStep step, const QColor& colour) {
  painter.setFont(Theme::label());
  painter.setPen(colour);
  painter.drawText(frame, Qt::AlignCenter, QString::number(number(step)));
}

}  // namespace

void paintStepDot(QPainter& painter, const QRectF& frame, SundayStep step, RailState state) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (state) {
    case RailState::seen:
      Symbols::paint(painter, centred(frame, seenSymbol), "eye", Theme::secondaryText());
      break;
    case RailState::toFix:
      Symbols::paint(painter, centred(frame, toFixSymbol), "exclamationmark.triangle.fill",
                     Theme::amber());
      break;
    case RailState::here:
      painter.setPen(Qt::NoPen);
      painter.setBrush(Theme::text());
      painter.drawEllipse(frame);
      paintNumber(painter, frame, step, Theme::canvas());
      break;
    case RailState::unseen: {
      // A pen is centred on its path, so the ring is drawn half its width (0.5) further in to keep
      // its outer edge inside the frame.
      const double inset = ringWidth / 2;
      painter.setPen(QPen(Theme::tertiaryText(), ringWidth));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(frame.adjusted(inset, inset, -inset, -inset));
      paintNumber(painter, frame, step, Theme::secondaryText());
      break;
    }
  }
  painter.restore();
}

}  // namespace QovVovividir
