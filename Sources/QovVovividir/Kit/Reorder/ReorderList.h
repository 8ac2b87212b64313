#pragma once

#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "QovVovividir/Kit/Reorder/ReorderContext.h"
#include "QovVovividir/Kit/Reorder/ReorderState.h"
#include "StreamBase/LayerID.h"

class QVariantAnimation;

namespace QovVovividir {

class DropPlaceholder;

// A vertical list whose rows are reordered by dragging. It lays its row widgets out itself, one
// under the other at the owner's spacing and the list's full width, so that while a row is
// dragged the row follows the pointer (shrunk to 0.96, lifted on a shadow, above the others),
// the other rows slide aside with the slide spring and a dashed placeholder shows where it will
// land. Near the top or bottom edge of an enclosing QScrollArea the list scrolls by itself.
// The list never reorders its rows: on a drop the owner's move gets the row and the slot, and
// the owner gives the list its rows in the new order.
//
// How a row drives it: the row's drag handle finds the list with `ReorderList::of(handle)` (no
// list: the handle moves nothing), and after the pointer has travelled 2 pt with the button
// held calls `changed(id, start, location)` at every move and `ended(id, location)` once at the
// release, with positions in the list's coordinates (`list->mapFromGlobal(globalPosition)`: the
// row itself moves during the drag). `context()` offers the same to a row given the context.
//
// Escape during a drag springs the rows back and reaches nothing else. The list uses the
// graphics effect of the row it lifts. The owner may watch whether a row is being dragged, for
// what must hold still meanwhile (the live window's keys). Main queue only.
class ReorderList final : public QWidget {
 public:
  struct Row {
    StreamBase::LayerID id;
    QWidget* widget = nullptr;
  };

  // Told true at pick-up and false when the drag ends (dropped or cancelled).
  using DragWatch = std::function<void(bool dragging)>;

  // `space` names the list's coordinate space; the placeholder's identifier starts with it.
  ReorderList(const QString& space, int spacing, ReorderContext::Move move,
              QWidget* parent = nullptr);
  ~ReorderList() override;

  // The list that `widget` stands in, among its ancestors; none outside a list.
  static ReorderList* of(const QWidget* widget);

  // The rows in shown order; the list takes the widgets. Widgets no longer listed are deleted
  // once control is back in the event loop, so a row may hand the list new rows from within
  // its own event (a drop that moves it).
  void setRows(std::vector<Row> rows);
  const std::vector<Row>& rows() const { return rows_; }

  void changed(const StreamBase::LayerID& id, QPointF start, QPointF location);
  void ended(const StreamBase::LayerID& id, QPointF location);

  void setDragWatch(DragWatch watch) { dragWatch_ = std::move(watch); }

  const ReorderContext& context() const { return context_; }
  ReorderState& state() { return *state_; }
  const DropPlaceholder* placeholder() const { return placeholder_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A shown value on its way from where it was to where it is going, `progress_` along.
  struct Track {
    double from = 0;
    double to = 0;
  };
  struct Shown {
    Track offset;
    Track scale{1, 1};
  };

  double now(const Track& track) const;
  void layOut();
  void follow(ReorderState::Motion motion);
  void apply();
  void liftLook(QWidget& widget, bool lifted, double scale) const;

  std::unique_ptr<ReorderState> state_;
  ReorderContext context_;
  const int spacing_;
  std::vector<Row> rows_;
  std::vector<QRect> places_;  // each row's place when nothing moves it, in rows_' order
  ReorderState::Frames frames_;  // the same by identity, as last laid out
  std::unordered_map<StreamBase::LayerID, Shown> shown_;
  std::optional<QRectF> gap_;
  Track gapTop_;
  std::optional<StreamBase::LayerID> raised_;
  DragWatch dragWatch_;
  bool watchedDragging_ = false;
  double progress_ = 1;
  QVariantAnimation* slide_;
  DropPlaceholder* placeholder_;
};

}  // namespace QovVovividir
