#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QRectF>
#include <QWidget>

#include "QovVovividir/Layers/Browse/ChooserGeometry.h"

namespace QovVovividir {

// The frame with which the operator marks the part of a web page's picture that viewers see,
// laid over the page while choosing. Outside the part the picture is dulled and washed with
// white; the part keeps its colours inside an amber border with eight handles. Dragging inside
// moves the part, dragging a handle resizes it (keeping its proportions while Shift is held),
// and the release hands the new part to the owner. Named "browse.choose.wash"; the part is the
// child "browse.choose.area".
// Takes every mouse event over its whole rectangle while shown; `area` in fractions of its bounds.
class PartChooser final : public QWidget {
 public:
  using Choose = std::function<void(QRectF area)>;
  PartChooser(QRectF area, Choose choose, QWidget* parent = nullptr);
  // The owner's later updates: `choose` always replaced, `area` only while no drag is held.
  void follow(QRectF area, Choose choose);
  // The page's picture as drawn under the chooser (covering its bounds); the dulled copy for the
  // outside is made once per picture given.
  void setPicture(const QImage& picture);

  // The part as it now stands, in fractions of the bounds.
  QRectF area() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ChooserGeometry chooserGeometry() const;
  void press(const QPointF& point);
  void hover(const QPointF& point);
  void setHovered(std::optional<ChooserHandle> handle);
  void setCursorFor(const ChooserZone& zone);
  void layOut();

  Platform::Rect area_;
  Choose choose_;
  std::optional<ChooserGrab> grab_;
  std::optional<ChooserHandle> hovered_;
  QImage picture_;
  QImage dulled_;
  QWidget* part_ = nullptr;
};

}  // namespace QovVovividir
