#pragma once

#include <QWidget>

namespace QovVovividir {

// The room of a picture that keeps an aspect ratio: the picture as large as fits, centred. The
// room asks its layout for the height its owner wants but needs none, so that the owner can
// size the picture after the page without the picture's height holding the page up when it
// shrinks. Main queue only.
class PictureRoom final : public QWidget {
 public:
  // `aspect`: the picture's width over its height (above 0).
  PictureRoom(QWidget* picture, double aspect, QWidget* parent = nullptr);

  // The height the room asks for.
  void setWantedHeight(int height);
  int wantedHeight() const { return wanted_; }

  QSize sizeHint() const override { return {0, wanted_}; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* const picture_;
  const double aspect_;
  int wanted_ = 0;
};

}  // namespace QovVovividir
