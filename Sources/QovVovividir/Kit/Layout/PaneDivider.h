#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace QovVovividir {

// The band between two panes with which the operator resizes one of them by dragging. It never
// stores the size: it reads and writes the owner's value and calls `done` at the end of each
// change, so that the owner saves it then and not at every step.
//
// The whole 9-pt band takes the pointer; while dragged it shows "<label> <size> px" on a capsule
// centred on the band and spilling over it (a child of the window, so that it is not cut to the
// band). Main queue only.
class PaneDivider final : public QWidget {
 public:
  // The pane's size in points as the owner holds it.
  struct Size {
    std::function<double()> read;
    std::function<void(double)> write;
  };
  struct Range {
    double lower = 0;
    double upper = 0;
  };

  // `vertical`: a band between panes side by side (horizontal travel changes the size), else
  // between stacked panes (vertical travel). `grows` is 1 when travel to the right (or down)
  // enlarges the pane and −1 when travel to the left (or up) does.
  PaneDivider(bool vertical, const QString& label, Size size, Range range, double reset,
              double grows, std::function<void()> done, QWidget* parent = nullptr);
  ~PaneDivider() override;

  static constexpr int thickness = 9;

  // For a pane whose bounds follow the room around it: the next change keeps to these.
  void setRange(Range range, double reset) {
    range_ = range;
    reset_ = reset;
  }

  bool hovering() const { return hovering_; }
  bool dragging() const { return start_.has_value(); }
  // What the readout says while a drag runs; empty otherwise.
  QString readoutText() const;
  // The readout while a drag runs, none otherwise.
  QWidget* readout() const { return readout_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void dragTo(QPointF global);
  void endDrag();
  void placeReadout();

  const bool vertical_;
  const QString label_;
  const Size size_;
  Range range_;
  double reset_;
  const double grows_;
  const std::function<void()> done_;

  bool hovering_ = false;
  std::optional<QPointF> pressedAt_;  // where the left button went down, in global coordinates
  std::optional<double> start_;       // the size when the current drag began; set exactly while dragging
  QPointer<QWidget> readout_;
};

}  // namespace QovVovividir
