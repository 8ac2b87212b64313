#pragma once

#include <QImage>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"

namespace QovVovividir {

// One slide of the slides strip, 116 × 65 pt with corners rounded 6 pt: the slide's picture
// filling the tile, its proportions kept and what overflows cut off at the right or the bottom,
// or the control colour while there is none and for a file that gives none; over its top-left
// corner the slide's number. The picture is read off the main queue once, when the tile is made.
// Main queue only.
class SlideThumbnail final : public QWidget {
 public:
  static constexpr int tileWidth = 116;
  static constexpr int tileHeight = 65;

  // `number` counts from 1.
  SlideThumbnail(Platform::MainQueue& main, Platform::Url file, int number,
                 QWidget* parent = nullptr);

  const Platform::Url& file() const { return file_; }
  int number() const { return number_; }
  // The picture once it has come; null until then and for a file that gives none.
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void receive(QImage picture);

  const Platform::Url file_;
  const int number_;
  QImage picture_;
};

}  // namespace QovVovividir
