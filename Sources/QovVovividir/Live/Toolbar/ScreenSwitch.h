#pragma once

#include <array>

#include <QString>

#include "QovVovividir/Live/Toolbar/SegmentStrip.h"
#include "QovVovividir/Live/Window/LiveModel.h"

namespace QovVovividir {

class SegmentButton;

// The toolbar's choice of screen: Prepare, Live and After in that order, the shown one marked.
// A segment sets the window's screen; the model outlives the switch.
class ScreenSwitch : public SegmentStrip {
 public:
  explicit ScreenSwitch(LiveModel& model, QWidget* parent = nullptr);

  // The segment's tooltip, with the menu key that shows the same screen: "Prepare (Ctrl+1)".
  static QString tip(LiveModel::Screen screen);

  void setScreen(LiveModel::Screen screen);

 private:
  std::array<SegmentButton*, 3> segments_{};
};

}  // namespace QovVovividir
