#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

class ActivitySpinner;

// The picture of a countdown look: a 16:9 box as wide as it is given, a checkerboard of 6 pt
// cells behind, so that see-through parts of a design show, everything clipped to corners of
// radius 10 and edged inside them (the text colour 2 pt wide while chosen, the hairline 1 pt
// otherwise). It shows fixed words, centred, or else a picture fitted inside with its proportions
// kept, with a small spinner while there is none. Main queue only.
class CountdownLookBox final : public QWidget {
 public:
  static constexpr double cell = 6;
  static constexpr double radius = 10;

  // Without words, the box waits for its picture.
  CountdownLookBox(Platform::MainQueue& main, std::optional<QString> words,
                   QWidget* parent = nullptr);

  // A null image brings the spinner back.
  void setImage(QImage image);
  const QImage& image() const { return image_; }
  bool waiting() const;

  void setChosen(bool chosen);
  bool isChosen() const { return chosen_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const std::optional<QString> words_;
  ActivitySpinner* spinner_;
  QImage image_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
