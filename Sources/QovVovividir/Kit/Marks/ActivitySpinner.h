#pragma once

#include <QColor>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// A small indicator of work under way: an open arc turning a step at a time on the main queue's
// clock while the widget is on screen; hidden, it does not turn. Main queue only.
class ActivitySpinner final : public QWidget {
 public:
  static constexpr int side = 16;
  static constexpr int stepDegrees = 30;
  static constexpr double stepSeconds = 1.0 / 12;

  ActivitySpinner(Platform::MainQueue& main, QColor colour, QWidget* parent = nullptr);

  // Where the arc starts, in degrees.
  int angle() const { return angle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QColor colour_;
  int angle_ = 0;
};

}  // namespace QovVovividir
