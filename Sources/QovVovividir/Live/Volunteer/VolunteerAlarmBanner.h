#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace Studio {
class Rig;
}

class QHBoxLayout;

namespace QovVovividir {

class QovButton;

// The most important alarm on the volunteer's screen: while the health board holds any, its
// first one on a rounded card ("volunteer.alarm"): the urgency, the sentence in at most two
// lines and "What to do", which opens and closes the full alarms list with its one-click fixes
// in a pop-up under the button. Dismissing the pop-up closes it as the button does. Without
// alarms it takes no space and the pop-up closes. The rig outlives the banner.
class VolunteerAlarmBanner final : public QWidget {
 public:
  VolunteerAlarmBanner(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);
  ~VolunteerAlarmBanner() override;

  // The "What to do" pop-up is open.
  bool showingAdvice() const { return showingAdvice_; }
  // The pop-up; hidden while it is closed.
  QWidget& advice() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class Advice;

  void present();
  void setShowingAdvice(bool showing);

  Studio::Rig& rig_;
  QHBoxLayout* row_;
  QWidget* urgency_ = nullptr;
  QWidget* sentence_ = nullptr;
  QovButton* whatToDo_;
  Advice* advice_;
  bool showingAdvice_ = false;
  Observations observations_;
};

}  // namespace QovVovividir
