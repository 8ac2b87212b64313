#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/ThisSunday/Page/SundayStep.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ThisSundayModel;

// The foot of one step of the step-by-step layout, under a hairline: "Back" to the step before,
// then, at the trailing side, the private test on the check step, the step's skip button where it
// has one, and "Next: " with the next step's title, or "Open Live" on the last step. Skip and
// Next both show the next step. Made for each step shown. Main queue only; the rig and the model
// outlive it.
class ThisSundayFooter final : public QWidget {
 public:
  ThisSundayFooter(Studio::Rig& rig, ThisSundayModel& model, SundayStep step,
                   std::function<void()> openLive, QWidget* parent = nullptr);

  static constexpr int buttonHeight = 44;
  static constexpr int leastMainWidth = 200;
};

}  // namespace QovVovividir
