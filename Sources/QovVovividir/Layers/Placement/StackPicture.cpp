#include "QovVovividir/Layers/Placement/StackPicture.h"

#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/AspectRoom.h"
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

StackPicture::StackPicture(Platform::MainQueue& main, Studio::Rig& rig, Studio::StackEditor& editor,
                           const QString& identifier, QWidget* parent)
    : QWidget(parent), main_(main), rig_(rig), editor_(editor), room_(new AspectRoom(this)) {
  setObjectName(identifier);
  const StreamBase::CanvasSize canvas = rig_.canvas();
  room_->setAspect(static_cast<double>(canvas.width) / static_cast<double>(canvas.height));
  monitor_ = new MonitorView(main_, rig_, editor_.target(), Theme::hairline(), identifier, room_);
  overlay_ = new PlacementOverlay(rig_, QSize(), &editor_, identifier);
  monitor_->setOverlay(overlay_);
  room_->setChild(monitor_);
  monitor_->installEventFilter(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(room_);

  observations_.follow(
      main_, [this] { plan_ = editor_.plan(); }, [this] { followPlan(); });
}

// A picture destroyed while shown never sees its own hide event.
StackPicture::~StackPicture() {
  observations_.endAll();
  forget();
}

void StackPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (drawing_) return;
  drawing_ = true;
  watchScreen();
  // Telling the width shows the plan at it; before the monitor has a width the plan is shown
  // at the engine's own.
  tellWidth();
  if (!shownPlan_) {
    shownPlan_ = editor_.plan();
    editor_.show(*shownPlan_);
  }
}

void StackPicture::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  forget();
}

bool StackPicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == monitor_ && event->type() == QEvent::Resize) tellWidth();
  return QWidget::eventFilter(watched, event);
}

void StackPicture::followPlan() {
  if (!drawing_ || shownPlan_ == plan_) return;
  shownPlan_ = plan_;
  editor_.show(plan_);
}

void StackPicture::tellWidth() {
  if (!drawing_) return;
  const double points = monitor_->pictureRect().width();
  if (!(points > 0)) return;
  const std::pair<double, double> width{points, devicePixelRatioF()};
  if (toldWidth_ == width) return;
  toldWidth_ = width;
  editor_.setPictureWidth(width.first, width.second);
  // The editor showed its plan again at the new width.
  shownPlan_ = editor_.plan();
}

void StackPicture::watchScreen() {
  QObject::disconnect(screenChanged_);
  if (QWindow* shownIn = window()->windowHandle()) {
    screenChanged_ = connect(shownIn, &QWindow::screenChanged, this, [this] { tellWidth(); });
  }
}

// Once a showing: the next showing tells the width again, as another picture of the same stack
// may have told its own meanwhile.
void StackPicture::forget() {
  if (!drawing_) return;
  drawing_ = false;
  QObject::disconnect(screenChanged_);
  editor_.forget();
  shownPlan_.reset();
  toldWidth_.reset();
}

}  // namespace QovVovividir
