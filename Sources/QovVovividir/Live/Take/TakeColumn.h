#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

class QLabel;

namespace QovVovividir {

class KeyCap;
class QovButton;
class StackedButton;
class TransitionChoice;

// The narrow column between the Next and Live monitors: Take (with the chosen fade), Cut, the
// music break, and the choice of a fade or a hard cut with the fade's length. It keeps nothing:
// each button is one call on the studio's switcher, and what it shows follows the fade length,
// the music break and the scene on air. 160 pt wide, 132 pt in the compact layout, which also
// leaves out the "Transition" label. The rig outlives the column.
class TakeColumn : public QWidget {
 public:
  TakeColumn(Platform::MainQueue& main, Studio::Rig& rig, bool compact, QWidget* parent = nullptr);

  // The fade length as the length button reads it: "0.5 s", "0 s" for a hard cut.
  static QString lengthLabel(double seconds);
  // The length after this one, cycling through the offered lengths; the first after any other.
  static double nextLength(double seconds);

 private:
  void refresh();

  Studio::Rig& rig_;
  StackedButton* musicBreak_;
  QLabel* musicBreakTitle_;
  KeyCap* musicBreakKey_;
  QLabel* musicBreakReturn_;
  TransitionChoice* fade_;
  TransitionChoice* hardCut_;
  QovButton* length_;
  Observations observations_;
};

}  // namespace QovVovividir
