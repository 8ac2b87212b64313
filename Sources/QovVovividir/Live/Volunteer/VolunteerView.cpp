/*
 * Assembles the volunteer's screen from parts that are each given the queue and the rig. From the
 * top come the header, the two banners and a row with the scenes on the left and the monitor,
 * status line and buttons on the right. The view does two jobs itself: it colours the monitor's
 * border by whether the service is live, and it switches the layer list when it is shown. It never
 * closes itself; the header's button only sets a flag in the model.
 */
#include "QovVovividir/Live/Volunteer/VolunteerView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Volunteer/VolunteerAlarmBanner.h"
#include "QovVovividir/Live/Volunteer/VolunteerControls.h"
#include "QovVovividir/Live/Volunteer/VolunteerSceneGrid.h"
#include "QovVovividir/Live/Window/CarriedOnBanner.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

constexpr int leastMonitorHeight = 200;

QWidget* header(LiveModel& model, QWidget* parent) {
  auto* bar = new QWidget(parent);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* product = new QLabel(QStringLiteral("Tessary"), bar);
  product->setTextFormat(Qt::PlainText);
  product->setFont(Theme::controlTitle());
  QPalette colours = product->palette();
  colours.setColor(QPalette::WindowText, Theme::text());
  product->setPalette(colours);
  row->addWidget(product, 0, Qt::AlignVCenter);
  row->addStretch(1);
  auto* leave = new QovButton("Leave Volunteer view", {QovButtonStyle::Kind::secondary, 36, false}, bar);
  leave->setObjectName(QStringLiteral("volunteer.leave"));
  leave->setSymbol("lock", false);
  // Without focus the button cannot be pressed with Space by someone typing at this screen.
  leave->setFocusPolicy(Qt::NoFocus);
  // The bar is the connection's context, so the connection ends with the bar. The model is held by
  // reference and must live at least that long.
  QObject::connect(leave, &QAbstractButton::clicked, bar, [&model] { model.enterPIN.set(true); });
  row->addWidget(leave, 0, Qt::AlignVCenter);
  return bar;
}

}  // namespace

VolunteerView::VolunteerView(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                             VolunteerStatus::Clock now, QWidget* parent)
    : QWidget(parent), rig_(rig) {
  setObjectName(QStringLiteral("volunteer"));
  // A plain child widget does not paint its window colour unless told to, and the canvas colour
  // set below would not show.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  setPalette(colours);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  column->addWidget(header(model, this));
  column->addWidget(new CarriedOnBanner(main, rig, this));
  banner_ = new VolunteerAlarmBanner(main, rig, this);
  column->addWidget(banner_);

  auto* mainRow = new QHBoxLayout;
  mainRow->setContentsMargins(0, 0, 0, 0);
  mainRow->setSpacing(24);
  scenes_ = new VolunteerSceneGrid(main, rig, this);
  mainRow->addWidget(scenes_);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(12);
  monitor_ = new MonitorView(main, rig, StreamBase::RenderTarget::live(), Theme::hairline(),
                             QStringLiteral("monitor.live"), this);
  // Keeps the picture from being squeezed away by the status line and the buttons when the window
  // is short.
  monitor_->setMinimumHeight(leastMonitorHeight);
  // The monitor alone stretches in this column, so it gets all the height the status line and the
  // buttons leave.
  right->addWidget(monitor_, 1);
  status_ = new VolunteerStatus(main, rig, std::move(now), this);
  right->addWidget(status_);
  right->addWidget(new VolunteerControls(main, rig, model, this));
  // The scene grid has a fixed width, so any extra width of the window goes to this side.
  mainRow->addLayout(right, 1);
  column->addLayout(mainRow, 1);

  observations_.follow(main, [this] {
    // Red while live, the plain hairline otherwise; the monitor starts with the hairline it was
    // made with.
    monitor_->setBorder(rig_.session().isLive() ? Theme::red() : Theme::hairline());
  });
}

bool VolunteerView::showingAdvice() const { return banner_->showingAdvice(); }

void VolunteerView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Done at every showing, not once in the constructor, because the list may have been switched
  // while the view was hidden.
  rig_.layers().showList(false);
}

}  // namespace QovVovividir
