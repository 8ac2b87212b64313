/*
 * Lays rows out in a column and shifts them while one is dragged. Pointer positions pass through
 * changed() and ended() to the ReorderState, whose observer is follow(); that sets the targets of
 * the tracks, and apply() puts the widgets in place. A track runs from one value to another, and
 * all tracks share progress_, driven by a single animation. layOut() computes the resting places
 * to which apply() adds the offsets, so it runs again when the rows, their sizes or the list's
 * size change.
 */
#include "QovVovividir/Kit/Reorder/ReorderList.h"

#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Reorder/DropPlaceholder.h"
#include "QovVovividir/Kit/Reorder/LiftedRowEffect.h"
#include "QovVovividir/Kit/Reorder/SlideSpring.h"

namespace QovVovividir {

namespace {

constexpr double liftedScale = 0.96;

int rowHeight(const QWidget& row) {
  // The row's own limits win over its hint, so a row of fixed height gets that height.
  return std::clamp(row.sizeHint().height(), row.minimumHeight(), row.maximumHeight());
}

}  // namespace

ReorderList::ReorderList(const QString& space, int spacing, ReorderContext::Move move,
                         QWidget* parent)
    : QWidget(parent),
      state_(std::make_unique<ReorderState>()),
      spacing_(std::max(0, spacing)),
      slide_(new QVariantAnimation(this)),
      placeholder_(new DropPlaceholder(space, this)) {
  // The context holds a plain pointer to the state, which the list owns.
  context_ = {state_.get(), space, {}, std::move(move)};
  state_->scroller().setAnchor(this);
  state_->setObserver([this](ReorderState::Motion motion) { follow(motion); });
  placeholder_->hide();

  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  slide_->setDuration(SlideSpring::settledMilliseconds());
  slide_->setEasingCurve(SlideSpring::curve());
  QObject::connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toDouble();
    apply();
  });
  QObject::connect(slide_, &QVariantAnimation::finished, this, [this] {
    // A progress of exactly 1 makes now() give the target of every track.
    progress_ = 1;
    apply();
  });
}

ReorderList::~ReorderList() {
  // The animation goes with the list's children, after the list's own parts.
  QObject::disconnect(slide_, nullptr, this, nullptr);
  // The observer captures the list, so it is cleared before the members it uses are destroyed.
  state_->setObserver({});
}

ReorderList* ReorderList::of(const QWidget* widget) {
  // The search begins at the parent, so a list passed in finds an outer list and not itself.
  for (QWidget* above = widget != nullptr ? widget->parentWidget() : nullptr; above != nullptr;
       above = above->parentWidget()) {
    if (auto* list = dynamic_cast<ReorderList*>(above)) return list;
  }
  return nullptr;
}

void ReorderList::setRows(std::vector<Row> rows) {
  std::unordered_set<QWidget*> kept;
  for (const Row& row : rows) {
    TESSARY_PRECONDITION(row.widget != nullptr, "every row of a reorderable list has a widget");
    kept.insert(row.widget);
    if (row.widget->parentWidget() != this) row.widget->setParent(this);
    // setParent() hides a widget, so showing it has to come after.
    row.widget->show();
  }
  for (const Row& row : rows_) {
    if (kept.contains(row.widget)) continue;
    row.widget->hide();
    // Deletion is deferred because a drop can lead here from an event that the row's widget is
    // still handling.
    row.widget->deleteLater();
  }
  rows_ = std::move(rows);

  context_.ids.clear();
  // Tracks are kept by identity and not by widget, so a row that comes back with a new widget goes
  // on from where it was shown.
  std::unordered_map<StreamBase::LayerID, Shown> shown;
  for (const Row& row : rows_) {
    context_.ids.push_back(row.id);
    if (const auto found = shown_.find(row.id); found != shown_.end()) shown.insert(*found);
  }
  shown_ = std::move(shown);
  // Newly added children are stacked on top, so the placeholder is brought above them again.
  placeholder_->raise();
  updateGeometry();
  layOut();
}

void ReorderList::changed(const StreamBase::LayerID& id, QPointF start, QPointF location) {
  context_.changed(id, start, location);
}

void ReorderList::ended(const StreamBase::LayerID& id, QPointF location) {
  context_.ended(id, location);
}

QSize ReorderList::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const Row& row : rows_) {
    width = std::max(width, row.widget->sizeHint().width());
    height += rowHeight(*row.widget);
  }
  // Spacing lies only between rows: three rows of 40 with a spacing of 8 need 136.
  if (!rows_.empty()) height += spacing_ * static_cast<int>(rows_.size() - 1);
  return {width, height};
}

// All its rows' height, so that an enclosing scroll area scrolls over every row.
QSize ReorderList::minimumSizeHint() const { return {0, sizeHint().height()}; }

bool ReorderList::event(QEvent* event) {
  // A row whose size changed asks its parent to lay it out again.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    layOut();
  }
  return QWidget::event(event);
}

void ReorderList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

double ReorderList::now(const Track& track) const {
  // From 40 to 0, a progress of 0.25 shows 30.
  return track.from + (track.to - track.from) * progress_;
}

void ReorderList::layOut() {
  places_.clear();
  frames_.clear();
  int top = 0;
  for (const Row& row : rows_) {
    const QRect place(0, top, width(), rowHeight(*row.widget));
    places_.push_back(place);
    frames_.emplace(row.id, QRectF(place));
    // QRect::bottom() is the last row of points inside: a row of 40 at 0 has bottom 39, and with a
    // spacing of 8 the next starts at 48.
    top = place.bottom() + 1 + spacing_;
  }
  // Ignored while a row is dragged: the drag goes on over the places it started from.
  state_->setFrames(frames_);
  apply();
}

// The state changed: every shown value aims at where the state puts it now, at once or along
// the spring. A spring starts again from where everything is shown at that moment.
void ReorderList::follow(ReorderState::Motion motion) {
  const std::optional<StreamBase::LayerID>& dragged = state_->dragging();
  // A layout made during the drag was not taken then; the next drag must start from it.
  if (!dragged && state_->frames() != frames_) state_->setFrames(frames_);
  std::vector<std::pair<Track*, double>> aims;
  aims.reserve(2 * rows_.size() + 1);
  for (const Row& row : rows_) {
    // References into an unordered_map survive later insertions, so the pointers in `aims` stay
    // valid while this loop adds rows.
    Shown& shown = shown_[row.id];
    const bool lifted = dragged == row.id;
    aims.emplace_back(&shown.offset, lifted ? state_->offset() : state_->shift(row.id));
    aims.emplace_back(&shown.scale, lifted ? liftedScale : 1.0);
  }
  const std::optional<QRectF> gap = state_->gap();
  // A gap that is already shown moves to its new top like the rows; one that has just appeared
  // starts there, with nothing to slide from.
  if (gap && gap_) aims.emplace_back(&gapTop_, gap->top());
  if (gap && !gap_) gapTop_ = {gap->top(), gap->top()};
  gap_ = gap;

  // Targets are compared, not shown values, so a repeated report of the same state leaves a
  // running spring alone.
  const bool moves = std::any_of(aims.begin(), aims.end(),
                                 [](const auto& aim) { return aim.first->to != aim.second; });
  if (motion == ReorderState::Motion::slide && moves) {
    // The progress is shared, so every track is rebased before it returns to 0, even one whose
    // target stays. A track from 0 to 40 at half way restarts from 20; without this it would jump
    // back to 0.
    for (auto& [id, shown] : shown_) {
      shown.offset.from = now(shown.offset);
      shown.scale.from = now(shown.scale);
    }
    gapTop_.from = now(gapTop_);
    for (const auto& [track, target] : aims) track->to = target;
    progress_ = 0;
    slide_->stop();
    slide_->start();
  } else {
    // Only tracks with a new target jump. The dragged row can follow the pointer while its
    // neighbours finish their slide.
    for (const auto& [track, target] : aims) {
      if (track->to != target) *track = {target, target};
    }
  }
  apply();
  // The watch hears only the start and the end of a drag, after the widgets have been placed.
  if (dragged.has_value() != watchedDragging_) {
    watchedDragging_ = dragged.has_value();
    if (dragWatch_) dragWatch_(watchedDragging_);
  }
}

void ReorderList::apply() {
  const std::optional<StreamBase::LayerID>& dragged = state_->dragging();
  // Until layOut() has run for new rows, the two lists can differ in length.
  for (std::size_t index = 0; index < rows_.size() && index < places_.size(); ++index) {
    const Row& row = rows_[index];
    const QRect& place = places_[index];
    const auto shown = shown_.find(row.id);
    const double offset = shown != shown_.end() ? now(shown->second.offset) : 0;
    const double scale = shown != shown_.end() ? now(shown->second.scale) : 1;
    row.widget->setGeometry(place.translated(0, static_cast<int>(std::lround(offset))));
    liftLook(*row.widget, dragged == row.id, scale);
  }
  // The stacking changes only when another row is dragged or the drag ends, not at every step of
  // the animation. The row goes above its neighbours, then the placeholder above the row.
  if (dragged != raised_) {
    raised_ = dragged;
    if (dragged) {
      const auto row = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const Row& each) { return each.id == *dragged; });
      if (row != rows_.end()) row->widget->raise();
      placeholder_->raise();
    }
  }
  if (gap_) {
    placeholder_->setGeometry(
        QRectF(gap_->left(), now(gapTop_), gap_->width(), gap_->height()).toRect());
    placeholder_->show();
  } else {
    placeholder_->hide();
  }
}

void ReorderList::liftLook(QWidget& widget, bool lifted, double scale) const {
  auto* effect = dynamic_cast<LiftedRowEffect*>(widget.graphicsEffect());
  // A row at rest loses its effect and paints directly again; the widget owns the effect, so
  // clearing it deletes it. A row springing back is no longer lifted but keeps the effect until
  // its scale is exactly 1.
  if (!lifted && scale == 1) {
    if (effect != nullptr) widget.setGraphicsEffect(nullptr);
    return;
  }
  if (effect == nullptr) {
    effect = new LiftedRowEffect;
    widget.setGraphicsEffect(effect);
  }
  effect->setLook(lifted, scale);
}

}  // namespace QovVovividir
