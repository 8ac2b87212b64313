#pragma once

#include <QWidget>

#include <array>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

namespace QovVovividir {

class ModeSwitchButton;

// The This Sunday screen's choice between "Step by step" ("sunday.mode.steps") and "Everything"
// ("sunday.mode.everything") on a rounded control-coloured strip, the shown mode's button lit.
// A press always sets the mode, the shown one too, so the choice is written to the defaults each
// time. Main queue only; the model and its queue outlive the switch.
class ThisSundayModeSwitch final : public QWidget {
 public:
  ThisSundayModeSwitch(ThisSundayModel& model, Platform::MainQueue& main,
                       QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ThisSundayModel& model_;
  std::array<ModeSwitchButton*, 2> buttons_{};
  Observations observations_;
};

}  // namespace QovVovividir
