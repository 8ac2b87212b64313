#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace QovVovividir {

// One handle of the trim bar: a light body with two grip bars, 18 × 66, centred on its time and
// reaching 6 points beyond the strip each way, with a pill above it naming it and its time
// ("Start 12:34"). A press on it, and every move while it is held, tell the bar where the
// pointer is; the bar sets the time and places the handle again. It takes the keyboard's focus:
// Up and Right ask for 5 seconds later, Down and Left for 5 earlier. Assistive technologies find
// a slider, "Sermon start", whose value is the time and which steps by the same 5 seconds. Only
// its body and pill take presses, so a handle lying over the other lets the other's body be
// pressed. Main queue only.
class TrimHandle final : public QWidget {
 public:
  static constexpr double bodyWidth = 18;
  static constexpr double bodyHeight = 66;
  // Seconds a key or an assistive step moves the handle.
  static constexpr double step = 5;

  struct Asks {
    std::function<void(double barX)> drag;  // the pointer, in the bar's coordinates
    std::function<void(double by)> step;    // seconds later (or earlier, below 0)
  };

  // `name` is "Start" or "End".
  TrimHandle(const QString& name, Asks asks, QWidget* bar);

  // Puts the body's centre at `x` (the bar's coordinates) with the strip's top at `stripTop`,
  // showing `seconds`; the pill stays within the bar's width.
  void place(double x, double stripTop, double seconds);

  const QString& name() const { return name_; }
  double seconds() const { return seconds_; }
  // "Start 12:34".
  QString label() const;
  // The body's centre, in the bar's coordinates.
  double centre() const { return centre_; }

  // What a key or an assistive step does: the time moved by `steps` times 5 seconds.
  void stepBy(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The body and the pill, in the handle's own coordinates.
  QRectF body() const;
  QRectF pill() const;
  void dragTo(const QPointF& inHandle);

  const QString name_;
  const Asks asks_;
  double seconds_ = 0;
  double centre_ = 0;
  // Where the body and the pill lie in the handle's rectangle.
  QPointF bodyAt_;
  QPointF pillAt_;
};

}  // namespace QovVovividir
