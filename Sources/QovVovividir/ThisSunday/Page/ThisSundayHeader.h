#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Kit/Marks/Observations.h"

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class OneLineText;
class ThisSundayModel;

// The top of the This Sunday screen in both of its modes: "This Sunday" over when the next
// service is, then "Print Sunday at a glance" ("sunday.print") and the mode switch. The service
// time is read again at each change of the plan. Main queue only; the rig and the model outlive
// the header.
class ThisSundayHeader final : public QWidget {
 public:
  ThisSundayHeader(Studio::Rig& rig, ThisSundayModel& model, std::function<void()> print,
                   QWidget* parent = nullptr);

  const OneLineText& when() const { return *when_; }

 private:
  OneLineText* when_;
  Observations observations_;
};

}  // namespace QovVovividir
