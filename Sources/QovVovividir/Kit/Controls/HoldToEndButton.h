#pragma once

#include <functional>

#include <QAbstractButton>
#include <QPointF>
#include <QString>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"

class QEasingCurve;
class QVariantAnimation;

namespace QovVovividir {

// The one control that ends a running service: it acts only after the pointer has been held
// down on it for a full second without moving more than 10 pt. While held, a ring beside the
// title fills over that second and the button draws 4 % smaller; letting go (or moving away)
// early drains the ring and does nothing. Anything that takes the volunteer's attention away
// stops the hold the same way: the button losing the keyboard or the pointer, its window no
// longer active, or a sheet, alert or menu opening (a release then goes to that, never here).
// A click, Space and Return never act. Assistive
// technologies get a press action that acts at once. The second is counted on the main queue,
// so the volunteer's hold and the action share the studio's clock.
class HoldToEndButton final : public QAbstractButton {
 public:
  HoldToEndButton(Platform::MainQueue& main, std::function<void()> action,
                  QWidget* parent = nullptr);
  ~HoldToEndButton() override;
  HoldToEndButton(const HoldToEndButton&) = delete;
  HoldToEndButton& operator=(const HoldToEndButton&) = delete;

  // "Keep holding…" while held, otherwise "Hold to end".
  QString title() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What the accessibility press action does: the action, at once, with no hold.
  void actNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void startHold(QPointF globalPosition);
  void cancelHold();
  // Whether nothing has come between the volunteer and the button since the hold began.
  bool stillAttended() const;
  void setHolding(bool holding);
  void runRing(double to, int milliseconds, const QEasingCurve& curve);

  Platform::MainQueue& main_;
  std::function<void()> action_;
  QVariantAnimation* ring_;
  Platform::ScheduledWork deadline_;
  QPointF pressedAt_;
  double progress_ = 0;  // how much of the ring is filled, 0 to 1
  bool holding_ = false;
};

}  // namespace QovVovividir
