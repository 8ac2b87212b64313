#pragma once

#include <QWidget>

namespace QovVovividir {

// The room left for one child that keeps an aspect ratio: the child as large as fits, centred,
// with no limit on its width or height, and optionally a widget laid over it. Main queue only.
class AspectRoom final : public QWidget {
 public:
  explicit AspectRoom(QWidget* parent = nullptr);

  // The child placed (none: none), and the ratio of its width to its height (above 0).
  void setChild(QWidget* child);
  // A widget laid over the child, in the same rectangle (none: none).
  void setOverlay(QWidget* overlay);
  void setAspect(double aspect);
  double aspect() const { return aspect_; }
  // Where the child goes in a room of that size.
  static QRect fitted(QSize room, double aspect);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChild();

  QWidget* child_ = nullptr;
  QWidget* overlay_ = nullptr;
  double aspect_ = 16.0 / 9.0;
};

}  // namespace QovVovividir
