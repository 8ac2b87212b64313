#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The studio's alarms that need the operator now, above the monitors: while the health board
// holds any, a card ("alarms") of one line each for the first three (the urgency, the sentence
// cut to one line, its dismissal and its fix as buttons), then how many more there are and,
// for an ended stream, where such an end is noticed. Without alarms it takes no space at all.
// A pressed button hands its proposal back to the board. The rig outlives the view.
class AlarmsView : public QWidget {
 public:
  AlarmsView(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

 private:
  void present(const Studio::AlarmBoard& board);

  Studio::Rig& rig_;
  QWidget* card_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
