#pragma once

#include <QWidget>

#include <array>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class StepStripButton;

// The This Sunday screen's strip of its seven steps, at the leading edge with short lines
// between them: each says whether it is the one shown, was opened this week or has something to
// fix, and a click shows it (recording the visit again when it is the one shown). The steps'
// states are the model's, asked again at every change of what they read; the strip holds
// nothing. Main queue only; the rig and the model outlive the strip.
class StepStrip final : public QWidget {
 public:
  StepStrip(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);

  static constexpr int connectorWidth = 16;

 private:
  void read();
  void present();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  std::array<StepStripButton*, sundaySteps.size()> buttons_{};
  std::array<ThisSundayModel::Status, sundaySteps.size()> statuses_{};
  Observations observations_;
};

}  // namespace QovVovividir
