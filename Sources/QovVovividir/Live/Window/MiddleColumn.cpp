/*
 * Stacks the alarms, the monitors block, its divider and the layer list, and works out the
 * monitors' height afresh whenever something it depends on changes. Resizes, layout requests, a
 * drag of the divider and a switch of compact mode all end in placeMonitors(), which takes its
 * numbers from heights(). The dragged height lives in the shared pane layout, not here.
 */
#include "QovVovividir/Live/Window/MiddleColumn.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Live/Take/MonitorsBlock.h"
#include "QovVovividir/Live/Window/AlarmsView.h"
#include "QovVovividir/Live/Window/CarriedOnBanner.h"

namespace QovVovividir {

namespace {

constexpr int sideMargin = 16;
constexpr int endMargin = 12;
constexpr int spacing = 12;

}  // namespace

MiddleColumn::MiddleColumn(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                           PaneLayout& panes, bool compact, const LiveChildren& children,
                           const LiveContext& context, QWidget* parent)
    : QWidget(parent),
      main_(main),
      rig_(rig),
      panes_(panes),
      children_(children),
      compact_(compact),
      alarms_(new QWidget(this)),
      monitors_(new MonitorsBlock(main, rig, compact, children.nextOverlay, this)) {
  setObjectName("live.middle");
  alarms_->setObjectName("live.alarms");
  monitors_->setObjectName("live.monitors");
  auto* alarmColumn = new QVBoxLayout(alarms_);
  alarmColumn->setContentsMargins(0, 0, 0, 0);
  alarmColumn->setSpacing(spacing);
  alarmColumn->addWidget(new CarriedOnBanner(main, rig, alarms_));
  alarmColumn->addWidget(new AlarmsView(main, rig, alarms_));

  // A drag stores at most the height that fits now, and the pane layout is saved through the
  // separate callback. The endless upper bound only stands in until placeMonitors() sets the real
  // range.
  divider_ = new PaneDivider(
      false, "Monitors",
      {[this] { return heights().shown; },
       [this](double height) { panes_.monitors.set(std::min(height, heights().most)); }},
      {MonitorsHeight::least, std::numeric_limits<double>::max()}, MonitorsHeight::least, 1,
      [this] { panes_.save(); }, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(sideMargin, endMargin, sideMargin, endMargin);
  column->setSpacing(spacing);
  column->addWidget(alarms_);
  column->addWidget(monitors_);
  column->addWidget(divider_);
  if (children.layers) {
    QWidget* layers = children.layers(rig, model, context);
    layers->setParent(this);
    column->addWidget(layers, 1, Qt::AlignTop);
  } else {
    column->addStretch(1);
  }
  // The value is read just to be observed; placeMonitors() reads it again through heights().
  observations_.follow(
      main, [this] { (void)panes_.monitors.get(); }, [this] { placeMonitors(); });
}

MonitorsHeight MiddleColumn::heights() const {
  // isVisibleTo asks whether the alarms would show if the column did, so their room is counted
  // even before the window is on screen. Hidden alarms take none.
  const double alarms = alarms_->isVisibleTo(this) ? alarms_->sizeHint().height() : 0;
  return MonitorsHeight::of(width(), height(), alarms, compact_, panes_.monitors.get());
}

void MiddleColumn::setCompact(bool compact) {
  if (compact == compact_) return;
  compact_ = compact;
  auto* column = static_cast<QVBoxLayout*>(layout());
  auto* replaced = new MonitorsBlock(main_, rig_, compact, children_.nextOverlay, this);
  replaced->setObjectName("live.monitors");
  // The layout hands back the old block's item, which is the caller's to delete.
  delete column->replaceWidget(monitors_, replaced);
  delete monitors_;
  monitors_ = replaced;
  // The new block has no fixed height yet, so it is placed at once.
  placeMonitors();
}

bool MiddleColumn::event(QEvent* event) {
  // The base class handles the request first.
  const bool handled = QWidget::event(event);
  // The banner or the alarms came or went: the room left for the monitors changed.
  if (event->type() == QEvent::LayoutRequest) placeMonitors();
  return handled;
}

void MiddleColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeMonitors();
}

void MiddleColumn::placeMonitors() {
  const MonitorsHeight now = heights();
  divider_->setRange({MonitorsHeight::least, now.most}, std::min(now.standard, now.most));
  const int shown = static_cast<int>(std::lround(now.shown));
  // Setting a height asks for another layout, which comes back through event(); skipping an
  // unchanged height ends that loop. The minimum is compared too, because a block can happen to
  // have the right height without being fixed to it.
  if (monitors_->height() != shown || monitors_->minimumHeight() != shown) {
    monitors_->setFixedHeight(shown);
  }
}

}  // namespace QovVovividir
