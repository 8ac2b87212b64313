#pragma once

#include <functional>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QLabel;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class ClockLabel;

// Whether the service is live, for how long and whether it records, in one line
// ("volunteer.status"): "LIVE 00:12:34" in red and "· Recording" or "· Not recording" while a
// service runs, "Not live" otherwise. Read afresh every second of the studio's queue, with the
// time from `now`, and at once when the service starts or ends. The rig outlives the line.
class VolunteerStatus final : public QWidget {
 public:
  using Clock = std::function<Platform::Date()>;

  VolunteerStatus(Platform::MainQueue& main, Studio::Rig& rig, Clock now,
                  QWidget* parent = nullptr);

  QString first() const;
  // Empty while not live.
  QString second() const;

 private:
  void present();

  Studio::Rig& rig_;
  const Clock now_;
  ClockLabel* first_;
  QLabel* second_;
  Platform::RepeatingTimer ticks_;
  Observations observations_;
};

}  // namespace QovVovividir
