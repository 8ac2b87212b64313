#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "QovVovividir/Kit/Reorder/EdgeScroller.h"
#include "StreamBase/LayerID.h"

class QTimer;

namespace QovVovividir {

class ReorderEscapeFilter;

// The drag of one row of a vertical list to another place, one state per list for as long as
// the list exists. The drag handle feeds it pointer moves and the release in the list's
// coordinates; the state works out the slot the row would land in, how far the other rows step
// aside, where the drop placeholder goes and how fast the list scrolls by itself near its
// edges. It never changes the list: on release the owner gets a slot and moves the row itself.
//
// A slot is a gap between rows, 0 to n for n rows, counted in the order captured at pick-up
// with the dragged row still in it; for the row at index i the state answers i, never i + 1,
// when the row would stay where it is.
//
// While a row is dragged Escape cancels the drag and reaches nothing else; the key is taken
// only from pick-up to the end of the drag and never after the state is gone. Main queue only.
class ReorderState {
 public:
  using Frames = std::unordered_map<StreamBase::LayerID, QRectF>;

  // How the list shows a change: at once (the dragged row following the pointer, a release
  // that moves the row), or with the slide spring (rows stepping aside, springing back).
  enum class Motion { immediate, slide };

  ReorderState();
  ~ReorderState();
  ReorderState(const ReorderState&) = delete;
  ReorderState& operator=(const ReorderState&) = delete;

  // Called after every change of the rows' frames, the dragged row, its offset or the slot
  // (and only when one of them changed), with the motion to show it with.
  void setObserver(std::function<void(Motion)> observer);

  // Each row's frame in the list's coordinates. Taken only while no row is dragged: during a
  // drag the frames stay as they were at pick-up, so the rows' own offsets never feed back.
  void setFrames(Frames frames);
  const Frames& frames() const { return frames_; }

  const std::optional<StreamBase::LayerID>& dragging() const { return dragging_; }
  // How far the dragged row has moved down from where it was picked up.
  double offset() const { return offset_; }
  const std::optional<int>& slot() const { return slot_; }
  QPointF location() const { return location_; }
  bool cancelled() const { return cancelled_; }
  bool autoScrolling() const;
  bool watchingEscape() const;
  EdgeScroller& scroller() { return scroller_; }
  const EdgeScroller& scroller() const { return scroller_; }

  // A pointer move of the handle of row `id`: picks the row up at the first move of a gesture,
  // then follows `location`. `ids` is the list's shown order, `start` where the gesture began.
  void changed(const StreamBase::LayerID& id, const std::vector<StreamBase::LayerID>& ids,
               QPointF start, QPointF location);
  // The release of the gesture of row `id` at `location`: the slot to move the row to, or none
  // (cancelled, dropped outside the list, or not the dragged row).
  std::optional<int> ended(const StreamBase::LayerID& id, QPointF location);
  // Escape: the rows spring back and the rest of the gesture is ignored up to its release.
  void cancel();
  // Ends any drag: nothing dragged, no offset or slot, no Escape filter, no auto-scroll; the
  // frames, the last positions and `cancelled` stay as they are.
  void reset(Motion motion = Motion::immediate);

  // How far the row `id`, not the dragged one, steps aside now.
  double shift(const StreamBase::LayerID& id) const;
  // Where the drop placeholder lies now, if anywhere.
  std::optional<QRectF> gap() const;
  // The frames of the order captured at pick-up; none while one of them has no frame yet.
  std::optional<std::vector<QRectF>> ordered() const;

  // The arithmetic, over the captured order's frames `among` and the dragged index.
  //
  // The slot under the pointer's height `y`.
  static int slot(double y, int dragged, const std::vector<QRectF>& among);
  // How far the row at `row` steps aside while the dragged row aims at `slot`: by the dragged
  // row's height plus the rows' spacing, up or down, or not at all.
  static double shift(int row, int dragged, int slot, const std::vector<QRectF>& among);
  // The placeholder's rectangle for `slot`.
  static QRectF gap(int dragged, int slot, const std::vector<QRectF>& among);
  // Points per tick to scroll with the pointer at height `y` over the visible part: up to 10 at
  // the edge inside 36-pt zones, at most 14 beyond it; none over 108 pt or less, or without a
  // scroll area (`visible` none).
  static double scrollSpeed(double y, const std::optional<QRectF>& visible);
  // The slot for the pointer at `location`: none when it lies more than 40 pt outside the
  // visible part, or, without a scroll area, outside the rows.
  static std::optional<int> place(QPointF location, int dragged, const std::vector<QRectF>& among,
                                  const std::optional<QRectF>& visible);

 private:
  void pickUp(const StreamBase::LayerID& id, const std::vector<StreamBase::LayerID>& ids,
              QPointF start);
  void place();
  void scrollTick();
  std::optional<int> draggedIndex() const;
  void notify(Motion motion);

  Frames frames_;
  std::optional<StreamBase::LayerID> dragging_;
  double offset_ = 0;
  std::optional<int> slot_;
  double start_ = 0;
  QPointF location_;
  bool cancelled_ = false;
  std::vector<StreamBase::LayerID> order_;
  EdgeScroller scroller_;
  std::unique_ptr<ReorderEscapeFilter> escape_;
  std::unique_ptr<QTimer> scrolling_;
  std::function<void(Motion)> observer_;
};

}  // namespace QovVovividir
