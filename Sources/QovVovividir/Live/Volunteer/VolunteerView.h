#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Volunteer/VolunteerStatus.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class LiveModel;
class MonitorView;
class VolunteerAlarmBanner;
class VolunteerSceneGrid;

// The simplified live screen a volunteer runs the service from while the volunteer lock is on,
// and nothing more: the header with "Leave Volunteer view" (which asks the window for the PIN
// sheet), the report after carrying a service on, the most important alarm, every scene as a
// card that one press takes on air, the live picture with whether and how long the service is
// live and whether it records, and the rows of big buttons. No key and no context menu acts on
// it. Shown, it makes the layer list follow the Live scene, and leaves it so. The rig and the
// model outlive the view.
class VolunteerView final : public QWidget {
 public:
  VolunteerView(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                VolunteerStatus::Clock now = Platform::Date::now, QWidget* parent = nullptr);

  // The "What to do" pop-up is open; false whenever the view is made.
  bool showingAdvice() const;
  VolunteerAlarmBanner& banner() const { return *banner_; }
  VolunteerSceneGrid& scenes() const { return *scenes_; }
  MonitorView& liveMonitor() const { return *monitor_; }
  VolunteerStatus& status() const { return *status_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Studio::Rig& rig_;
  VolunteerAlarmBanner* banner_;
  VolunteerSceneGrid* scenes_;
  MonitorView* monitor_;
  VolunteerStatus* status_;
  Observations observations_;
};

}  // namespace QovVovividir
