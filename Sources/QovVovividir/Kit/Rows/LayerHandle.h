#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

#include "StreamBase/LayerID.h"

namespace QovVovividir {

// The grip at the start of a row that reorders the row by dragging: three lines in a 28 pt
// square, the whole square taking the pointer. Its help reads "Drag to reorder", or "Locked"
// for a locked layer, whose grip is dimmed; accessibility reads "Drag to reorder" in both cases.
//
// A press that moves at least 2 pt with the button held is a drag: it drives the reorderable
// list the grip stands in (`ReorderList::of`), at every move and once at the release, with
// positions in the list's coordinates. A locked grip, or one outside a list, shows but moves
// nothing. A click that does not drag is the row's: it runs `tapped` (the row's own click), so a
// grip never swallows a click on its row.
class LayerHandle : public QWidget {
 public:
  LayerHandle(StreamBase::LayerID id, bool locked, std::function<void()> tapped,
              QWidget* parent = nullptr);

  const StreamBase::LayerID& id() const { return id_; }
  bool locked() const { return locked_; }
  void setLayer(StreamBase::LayerID id, bool locked);

  // The least distance, in points, a press moves before it drags.
  static constexpr double dragDistance = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StreamBase::LayerID id_;
  bool locked_;
  std::function<void()> tapped_;
  // Where the press began, on the screen; none while no button is down.
  std::optional<QPointF> pressedAt_;
  bool dragging_ = false;
};

}  // namespace QovVovividir
