#pragma once

#include <QWidget>

#include <optional>

#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Content/CountdownClock.h"
#include "Studio/Setup/SundayPlan.h"

class QComboBox;
class QLabel;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ClockTimeEdit;
class ThisSundayModel;

// The weekly service time in one row: the weekday menu ("sunday.weekday"), the time of day
// ("sunday.time") and, while the plan has no service time, "Not set yet". It holds nothing of
// its own: both controls show the plan's start (Sunday at 10:00 without one) and every change
// writes the start at once, starting from that default, so the plan has a start after any
// change. Main queue only; the rig and the model outlive it.
class StartPicker final : public QWidget {
 public:
  StartPicker(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~StartPicker() override;
  StartPicker(const StartPicker&) = delete;
  StartPicker& operator=(const StartPicker&) = delete;

  // The start every first change begins from.
  static constexpr Studio::SundayPlan::Start defaultStart{1, 10, 0};
  static constexpr const char* notSetYet = "Not set yet";

 private:
  void present();
  void chooseWeekday(int weekday);
  void timeEdited(ClockTime time);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  std::optional<Studio::SundayPlan::Start> start_;
  QComboBox* weekday_;
  ClockTimeEdit* time_;
  QLabel* notSet_;
  Observations observations_;
};

}  // namespace QovVovividir
