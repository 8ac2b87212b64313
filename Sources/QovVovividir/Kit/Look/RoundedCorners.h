#pragma once

#include <QColor>
#include <QWidget>

namespace QovVovividir {

// A colour over the corners of a picture, so that the picture reads as rounded on a ground of
// that colour: it lies over the whole of its parent, follows the parent's size and takes no
// clicks. Painting the corners is cheaper than masking the picture and keeps them smooth. The
// colour is asked for at each paint, so it follows the theme.
class RoundedCorners final : public QWidget {
 public:
  RoundedCorners(QWidget& over, double radius, QColor (*ground)());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const double radius_;
  QColor (*const ground_)();
};

}  // namespace QovVovividir
