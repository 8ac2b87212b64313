#pragma once

#include <QWidget>

#include "QovVovividir/ThisSunday/Page/SundayStep.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayContext.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ThisSundayModel;

// The view of one step, made afresh each time its step is shown, so what was typed in it and not
// kept starts again: the stream details (at most 760 pt wide), the destinations, the check list
// (its fine checks in two columns) and the ready step in an upright scroll area; the content,
// the order of service and what people see as they are, at the top. Main queue only; the rig,
// the model and the context outlive it.
class ThisSundayStepBody final : public QWidget {
 public:
  ThisSundayStepBody(Studio::Rig& rig, ThisSundayModel& model, const ThisSundayContext& context,
                     SundayStep step, QWidget* parent = nullptr);

  SundayStep step() const { return step_; }
  // The step's own view inside its wrapping.
  QWidget& view() const { return *view_; }

  static constexpr int streamWidth = 760;

 private:
  QWidget* make(Studio::Rig& rig, ThisSundayModel& model, const ThisSundayContext& context);

  const SundayStep step_;
  QWidget* view_ = nullptr;
};

}  // namespace QovVovividir
