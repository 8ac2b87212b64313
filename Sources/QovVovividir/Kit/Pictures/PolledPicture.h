#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include "Platform/Media/PixelBuffer.h"

class QPainter;

namespace QovVovividir {

// A small picture asked of the engine twice a second while it is on screen, showing the latest
// answer: thumbnails of layers and sources. Not a live monitor: each answer is one picture
// drawn at twice the control's size, converted on the answering thread; the main thread only
// swaps the image.
//
// A poll is skipped while the last request is unanswered, so a slow renderer never gathers a
// queue of requests for one thumbnail. A new key sends at once; answers still coming for an
// older key are dropped, so a row never shows another subject's picture after its first.
class PolledPicture : public QWidget {
 public:
  // Called with a picture or nothing, once, on any thread.
  using Done = std::function<void(Platform::PixelBuffer::Ref)>;
  // Asks for one picture of width × height pixels; called on the main thread.
  using Fetch = std::function<void(std::int64_t width, std::int64_t height, Done done)>;
  // Paints what shows while there is no picture, over the control's frame.
  using Empty = std::function<void(QPainter& painter, const QRectF& frame)>;

  static constexpr int pollMilliseconds = 500;

  // `size` in points, finite and not negative; `checkerboard` draws one behind the picture,
  // for pictures with transparent parts.
  PolledPicture(QSizeF size, std::string key, Fetch fetch, bool checkerboard, Empty empty,
                QWidget* parent = nullptr);

  // The pixels asked for: the whole-number part of each side, times 2.
  static QSize requestSize(QSizeF size);

  // A new subject: polling starts again at once when shown; the picture stays until the first
  // answer for the new key.
  void setKey(std::string key);
  const std::string& key() const { return key_; }
  // The latest answer's picture; null while there is none.
  const QImage& image() const { return image_; }

  // One poll, as the half-second timer makes it: asks for a picture unless one is awaited.
  void poll();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // The checkerboard, then the picture fitted and centred in the frame or the empty look.
  void paintPicture(QPainter& painter) const;
  QRectF frame() const;

  // For a control whose owner speaks for it: assistive technology passes over it.
  void hideFromAccessibility() { spokenFor_ = true; }

 private:
  friend class PolledPictureAccessible;

  void receive(std::uint64_t generation, QImage image);

  QSizeF size_;
  std::string key_;
  Fetch fetch_;
  bool checkerboard_;
  Empty empty_;
  QImage image_;
  QTimer timer_;
  // Counts keys, so an answer knows whether it is still wanted.
  std::uint64_t generation_ = 0;
  bool awaiting_ = false;
  bool spokenFor_ = false;
};

}  // namespace QovVovividir
