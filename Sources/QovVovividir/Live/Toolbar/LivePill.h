#pragma once

#include <QWidget>

namespace QovVovividir {

class ClockLabel;
class PulsingDot;

// The red capsule that says the church is on air: the pulsing dot and "LIVE" with the time since
// the service opened, 28 pt high with 12 pt at each end.
class LivePill : public QWidget {
 public:
  explicit LivePill(QWidget* parent = nullptr);

  void setSeconds(double seconds);
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PulsingDot* dot_;
  ClockLabel* clock_;
};

}  // namespace QovVovividir
