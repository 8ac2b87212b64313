#pragma once

#include <QObject>

#include <functional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"

class QWidget;

namespace QovVovividir {

// Re-reads a fact that nothing announces, for as long as a widget is on screen: `work` runs when
// the widget is shown and then every `interval` seconds on the queue, and stops when it is
// hidden or goes. A child of the widget. Main queue only.
class ShownTimer final : public QObject {
 public:
  ShownTimer(QWidget& widget, Platform::MainQueue& main, double interval,
             std::function<void()> work);

  bool isRunning() const { return running_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();
  void stop();

  Platform::MainQueue& main_;
  const double interval_;
  const std::function<void()> work_;
  Platform::RepeatingTimer timer_;
  bool running_ = false;
};

}  // namespace QovVovividir
