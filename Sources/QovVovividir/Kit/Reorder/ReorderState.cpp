/*
 * Turns the pointer moves of one drag into an offset for the dragged row and a slot for the drop,
 * and tells its observer which motion to show each change with. The first move of a gesture picks
 * the row up, captures the order and installs the Escape filter; later moves update the offset,
 * then the slot, then the auto-scroll speed. While the pointer rests near an edge, a timer keeps
 * scrolling and moves the offset by the same distance. Release and Escape both finish in `reset`.
 * The geometry sits in static functions that work on frames held still during the drag.
 */
#include "QovVovividir/Kit/Reorder/ReorderState.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Reorder/ReorderEscapeFilter.h"

namespace QovVovividir {

namespace {

constexpr double dropMargin = 40;   // how far beyond the visible part a drop still counts
constexpr double edgeZone = 36;     // depth of each auto-scroll zone
constexpr double edgeSpeed = 10;    // points per tick at the visible edge
constexpr double fastestSpeed = 14;
// Three edge zones deep: a list that scrolls by itself keeps a still band of more than 36 between
// its two zones.
constexpr double leastScrolledHeight = 108;
constexpr int tickMilliseconds = 16;

// The row at index `row` lands at this index once the dragged row has moved.
int landing(int dragged, int slot) { return dragged < slot ? slot - 1 : slot; }

// A rectangle's half-open extent, minimum edges inside and maximum edges outside.
bool holds(const QRectF& area, QPointF point) {
  return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top() &&
         point.y() < area.bottom();
}

}  // namespace

ReorderState::ReorderState()
    : escape_(std::make_unique<ReorderEscapeFilter>([this] { return dragging_.has_value(); },
                                                    [this] { cancel(); })),
      scrolling_(std::make_unique<QTimer>()) {
  scrolling_->setTimerType(Qt::PreciseTimer);
  scrolling_->setInterval(tickMilliseconds);
  // The timer is also the connection's context object and belongs to the state, so no tick arrives
  // once the state is gone.
  QObject::connect(scrolling_.get(), &QTimer::timeout, scrolling_.get(), [this] { scrollTick(); });
}

// The Escape filter goes with the state: a list that leaves in the middle of a drag must not
// leave Escape swallowed for the whole application.
ReorderState::~ReorderState() = default;

void ReorderState::setObserver(std::function<void(Motion)> observer) {
  observer_ = std::move(observer);
}

void ReorderState::notify(Motion motion) {
  if (observer_) observer_(motion);
}

bool ReorderState::autoScrolling() const { return scrolling_->isActive(); }

bool ReorderState::watchingEscape() const { return escape_->installed(); }

void ReorderState::setFrames(Frames frames) {
  if (dragging_ || frames == frames_) return;
  frames_ = std::move(frames);
  notify(Motion::immediate);
}

std::optional<std::vector<QRectF>> ReorderState::ordered() const {
  std::vector<QRectF> rows;
  rows.reserve(order_.size());
  for (const StreamBase::LayerID& id : order_) {
    const auto found = frames_.find(id);
    // One missing frame voids the whole result, because an index into these rows has to mean the
    // same row as in `order_`.
    if (found == frames_.end()) return std::nullopt;
    rows.push_back(found->second);
  }
  return rows;
}

std::optional<int> ReorderState::draggedIndex() const {
  if (!dragging_) return std::nullopt;
  const auto found = std::find(order_.begin(), order_.end(), *dragging_);
  if (found == order_.end()) return std::nullopt;
  return static_cast<int>(found - order_.begin());
}

void ReorderState::changed(const StreamBase::LayerID& id,
                           const std::vector<StreamBase::LayerID>& ids, QPointF start,
                           QPointF location) {
  // After Escape the button is still held and moves keep coming. Without this check the next one
  // would pick the row up again; `ended` clears the flag.
  if (cancelled_) return;
  const bool picked = dragging_ != id;
  if (picked) pickUp(id, ids, start);
  location_ = location;
  const double offset = location.y() - start_;
  // A pick-up is announced even at offset 0, since the dragged row itself has changed.
  if (picked || offset != offset_) {
    offset_ = offset;
    notify(Motion::immediate);
  }
  place();
  // The speed holds until the next move, so a still pointer goes on scrolling. A speed of 0 does
  // not stop the timer here; the next tick does.
  scroller_.setSpeed(scrollSpeed(location_.y(), scroller_.visible()));
  if (scroller_.speed() != 0 && !scrolling_->isActive()) scrolling_->start();
}

void ReorderState::pickUp(const StreamBase::LayerID& id,
                          const std::vector<StreamBase::LayerID>& ids, QPointF start) {
  dragging_ = id;
  order_ = ids;
  start_ = start.y();
  escape_->install();
}

void ReorderState::place() {
  const std::optional<int> dragged = draggedIndex();
  if (!dragged) return;
  const std::optional<std::vector<QRectF>> rows = ordered();
  if (!rows) return;
  const std::optional<int> slot = place(location_, *dragged, *rows, scroller_.visible());
  if (slot == slot_) return;
  slot_ = slot;
  notify(Motion::slide);
}

std::optional<int> ReorderState::ended(const StreamBase::LayerID& id, QPointF location) {
  std::optional<int> result;
  if (!cancelled_ && dragging_ == id) {
    location_ = location;
    place();
    // Read before `reset` clears the slot. With a slot the owner moves the row, so the offsets
    // vanish at once; without one the rows slide back.
    result = slot_;
    reset(result ? Motion::immediate : Motion::slide);
  }
  cancelled_ = false;
  return result;
}

void ReorderState::cancel() {
  if (!dragging_) return;
  cancelled_ = true;
  reset(Motion::slide);
}

void ReorderState::reset(Motion motion) {
  // Worked out before the fields are cleared. The observer is told last, when the filter and timer
  // are already off, and an idle reset tells it nothing.
  const bool changes = dragging_ || offset_ != 0 || slot_;
  dragging_.reset();
  offset_ = 0;
  slot_.reset();
  order_.clear();
  escape_->remove();
  scroller_.setSpeed(0);
  scrolling_->stop();
  if (changes) notify(motion);
}

// One step of the auto-scroll: the list moves under the still pointer, so the pointer's place
// in the list moves by the same distance and the dragged row with it.
void ReorderState::scrollTick() {
  if (scroller_.speed() == 0 || !dragging_) {
    scrolling_->stop();
    return;
  }
  const double moved = scroller_.scroll(scroller_.speed());
  // When the list could not move, offset and slot stay, but the timer runs on until the speed is 0
  // or the drag ends.
  if (moved == 0) return;
  location_.ry() += moved;
  offset_ += moved;
  notify(Motion::immediate);
  place();
}

double ReorderState::shift(const StreamBase::LayerID& id) const {
  const std::optional<int> dragged = draggedIndex();
  if (!dragged || !slot_ || id == *dragging_) return 0;
  const auto row = std::find(order_.begin(), order_.end(), id);
  if (row == order_.end()) return 0;
  const std::optional<std::vector<QRectF>> rows = ordered();
  if (!rows) return 0;
  return shift(static_cast<int>(row - order_.begin()), *dragged, *slot_, *rows);
}

std::optional<QRectF> ReorderState::gap() const {
  const std::optional<int> dragged = draggedIndex();
  if (!dragged || !slot_) return std::nullopt;
  const std::optional<std::vector<QRectF>> rows = ordered();
  if (!rows) return std::nullopt;
  return gap(*dragged, *slot_, *rows);
}

// Counts the other rows whose centre lies above `y`, then steps over the dragged row's own place.
// With rows 44 high and 8 apart the centres are 22, 74 and 126: dragging row 0 to y = 80 counts
// one row and gives slot 2, while y = 60 counts none and gives 0, its own place.
int ReorderState::slot(double y, int dragged, const std::vector<QRectF>& among) {
  int above = 0;
  for (int index = 0; index < static_cast<int>(among.size()); ++index) {
    if (index != dragged && among[static_cast<std::size_t>(index)].center().y() < y) ++above;
  }
  return dragged < above ? above + 1 : above;
}

// Rows between the old place and the landing index close up by one step. In the example of 44-high
// rows, row 0 aimed at slot 2 lands at 1, so row 1 moves by -52 and row 2 stays. The spacing is
// read from the first two rows and taken as the same throughout.
double ReorderState::shift(int row, int dragged, int slot, const std::vector<QRectF>& among) {
  const int lands = landing(dragged, slot);
  const double spacing =
      among.size() >= 2 ? std::max(0.0, among[1].top() - among[0].bottom()) : 0.0;
  const double step = spacing + among[static_cast<std::size_t>(dragged)].height();
  if (dragged < row && row <= lands) return -step;
  if (lands <= row && row < dragged) return step;
  return 0;
}

QRectF ReorderState::gap(int dragged, int slot, const std::vector<QRectF>& among) {
  const QRectF& moving = among[static_cast<std::size_t>(dragged)];
  const int lands = landing(dragged, slot);
  const int last = static_cast<int>(among.size()) - 1;
  const int at = lands >= 1 ? std::min(last, lands) : 0;
  const QRectF& there = among[static_cast<std::size_t>(at)];
  // Moving down, the bottoms are aligned, which matters when heights differ. A 30-high row at 0
  // dropped past a 50-high one at 38 gets top 88 - 30 = 58; the other row shifts up by 38 to end
  // at 50, leaving the spacing of 8.
  const double top = dragged < at ? there.bottom() - moving.height() : there.top();
  return {moving.left(), top, moving.width(), moving.height()};
}

double ReorderState::scrollSpeed(double y, const std::optional<QRectF>& visible) {
  if (!visible || !std::isfinite(visible->height()) || visible->height() <= leastScrolledHeight) {
    return 0;
  }
  // The speed grows with the depth into the zone: 18 inside the top edge gives -5, the edge itself
  // -10, and 20 beyond it would give -15.6 but is held at -14.
  if (y < visible->top() + edgeZone) {
    return -std::min((visible->top() + edgeZone - y) / edgeZone * edgeSpeed, fastestSpeed);
  }
  if (y > visible->bottom() - edgeZone) {
    return std::min((y - visible->bottom() + edgeZone) / edgeZone * edgeSpeed, fastestSpeed);
  }
  return 0;
}

std::optional<int> ReorderState::place(QPointF location, int dragged,
                                       const std::vector<QRectF>& among,
                                       const std::optional<QRectF>& visible) {
  QRectF area;
  if (visible) {
    area = *visible;
  } else {
    for (const QRectF& row : among) area = area.isNull() ? row : area.united(row);
  }
  // The margin applies sideways too, so leaving the list to the left or right also gives up the
  // slot and lets the rows return.
  const QRectF zone = area.adjusted(-dropMargin, -dropMargin, dropMargin, dropMargin);
  if (!holds(zone, location)) return std::nullopt;
  return slot(location.y(), dragged, among);
}

}  // namespace QovVovividir
