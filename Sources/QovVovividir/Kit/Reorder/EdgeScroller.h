#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace QovVovividir {

// Scrolls the scroll area that encloses a list by itself while a dragged row rests near its
// top or bottom edge. The anchor is the list, whose coordinates are the ones drags are measured
// in; the scroll area is found among its ancestors each time, so a list moved into another area
// follows. Main queue only.
class EdgeScroller {
 public:
  void setAnchor(QWidget* anchor) { anchor_ = anchor; }
  QWidget* anchor() const { return anchor_; }

  // Points to scroll each tick; negative scrolls towards the top.
  double speed() const { return speed_; }
  void setSpeed(double speed) { speed_ = speed; }

  // The part of the anchor the scroll area shows, in the anchor's coordinates; none when the
  // anchor is gone or lies in no scroll area (everything is visible then).
  std::optional<QRectF> visible() const;

  // Scrolls the area's vertical bar by `distance` points, kept inside the document, and gives
  // the distance the anchor actually moved under the viewport (0 without an anchor, a scroll
  // area or a document). The bar moves in whole points: the fraction left over is carried to
  // the next call in the same direction, so slow speeds still scroll at their own pace.
  double scroll(double distance);

 private:
  QPointer<QWidget> anchor_;
  double speed_ = 0;
  double carried_ = 0;
};

}  // namespace QovVovividir
