#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

class ActivitySpinner;

// The picture of a countdown card: a 16:9 area over a checkerboard of 6 pt cells, so that the
// transparent parts of a design show, its top corners rounded with the card's; the drawn
// preview fitted into it, or a spinner while there is none. Each time it comes on screen it
// asks for its preview. Main queue only.
class CountdownPreview final : public QWidget {
 public:
  static constexpr double cell = 6;

  CountdownPreview(Platform::MainQueue& main, std::function<void()> ask, QWidget* parent = nullptr);

  // None brings the spinner back.
  void setImage(QImage image);
  const QImage& image() const { return image_; }
  bool waiting() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  const std::function<void()> ask_;
  ActivitySpinner* spinner_;
  QImage image_;
};

}  // namespace QovVovividir
