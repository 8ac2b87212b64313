#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include "Studio/Session/SavedDestination.h"

class QPainter;

namespace QovVovividir {

// The play shape of the YouTube mark: from the frame's top-left corner to the middle of its
// right edge, to its bottom-left corner, closed.
namespace Triangle {
QPainterPath path(const QRectF& frame);
}

// The mark of a streaming platform drawn from shapes and one letter into the square `square`:
// every length is a share of its side, so the mark keeps its proportions at any size. YouTube's
// red rounded body with the white triangle, Facebook's blue circle with its "f" cut by the
// circle, the server symbol for any other server.
void paintPlatformMark(QPainter& painter, const QRectF& square,
                       Studio::SavedDestination::Kind kind);

// A platform mark in a square of its own size; hidden from accessibility (the tile or row
// holding it speaks for it).
class PlatformMark : public QWidget {
 public:
  PlatformMark(Studio::SavedDestination::Kind kind, double size, QWidget* parent = nullptr);

  Studio::SavedDestination::Kind kind() const { return kind_; }
  void setKind(Studio::SavedDestination::Kind kind);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Studio::SavedDestination::Kind kind_;
  double size_;
};

}  // namespace QovVovividir
