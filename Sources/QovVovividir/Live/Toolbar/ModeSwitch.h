#pragma once

#include "QovVovividir/Live/Toolbar/SegmentStrip.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/VolunteerLock.h"

namespace QovVovividir {

class SegmentButton;

// The Live screen's choice between the full layout, always the current one here, and the
// volunteer view. The volunteer segment locks at once when the church has a PIN and otherwise
// asks the window for the sheet that chooses one; it never asks for a PIN itself. Narrow
// windows show its symbol alone. The lock and the model outlive the switch.
class ModeSwitch : public SegmentStrip {
 public:
  ModeSwitch(Studio::VolunteerLock& lock, LiveModel& model, QWidget* parent = nullptr);

  void setCompact(bool compact);

 private:
  SegmentButton* volunteer_;
};

}  // namespace QovVovividir
