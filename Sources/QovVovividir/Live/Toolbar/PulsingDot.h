#pragma once

#include <QSequentialAnimationGroup>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace QovVovividir {

// The blinking dot of the on-air pill: 8 pt, in the colour on red. Each time it is shown it
// starts at full strength and fades to 0.3 and back, 0.8 s each way with an ease in and out,
// for as long as it stays on screen; hidden, it rests at full strength.
class PulsingDot : public QWidget {
 public:
  static constexpr double dimmed = 0.3;
  static constexpr int halfPeriodMilliseconds = 800;

  explicit PulsingDot(QWidget* parent = nullptr);

  double opacity() const;
  QAbstractAnimation& pulse() { return pulse_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QGraphicsOpacityEffect* strength_;
  QSequentialAnimationGroup pulse_;
};

}  // namespace QovVovividir
