#pragma once

#include <functional>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class DestinationLights;
class ModeSwitch;
class OnAirGroup;
class QovButton;
class ScreenSwitch;

// The bar across the top of the live window, 52 pt high: the title, the choice of screen, on
// the Live screen the choice of the volunteer view, then at the right whether the church is on
// air and recording, the lights of its destinations and the buttons that start, continue and
// end a service. It performs no service operation: its buttons raise the window's sheet flags,
// and only the volunteer segment locks the lock itself. While shown it redraws every second,
// reading the clocks at `now`, so the on-air and recording counts run and the destination
// lights follow the stream. The studio, the model and the queue outlive the bar.
class ToolbarView : public QWidget {
 public:
  using Clock = std::function<Platform::Date()>;

  ToolbarView(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
              Clock now = Platform::Date::now, QWidget* parent = nullptr);

 private:
  void refresh();

  Studio::Rig& rig_;
  LiveModel& model_;
  Clock now_;
  ScreenSwitch* screens_;
  ModeSwitch* mode_;
  OnAirGroup* onAir_;
  DestinationLights* lights_;
  QovButton* nextService_;
  QovButton* end_;
  QovButton* goLive_;
  Observations observations_;
};

}  // namespace QovVovividir
