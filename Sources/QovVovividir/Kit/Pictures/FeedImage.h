#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "StreamBase/VideoFrame.h"

namespace QovVovividir {

// A polled picture of a frame source: while shown, the newest frame delivered waits in a
// one-slot mailbox, and every `every` seconds (the first time at once) it is converted at the
// widget's size and drawn, fitted and centred on black. Only the newest frame waits; a pass
// that finds no new frame keeps the picture it has, so the last picture stays when frames stop.
// Attached while shown: each showing attaches a new mailbox, hiding detaches it.
class FeedImage final : public QWidget {
 public:
  using Sink = std::function<void(const StreamBase::VideoFrame&)>;
  // Starts delivering frames to the sink, which is called on other threads; the token.
  using Attach = std::function<int(Sink)>;
  using Detach = std::function<void(int)>;

  // `every` is above 0 (the program stops otherwise).
  FeedImage(Platform::MainQueue& main, Attach attach, Detach detach, double every,
            QWidget* parent = nullptr);
  ~FeedImage() override;
  FeedImage(const FeedImage&) = delete;
  FeedImage& operator=(const FeedImage&) = delete;

  // The picture drawn now; null before the first and after a frame that could not be converted.
  const QImage& image() const { return image_; }
  // Frames the current mailbox took in; 0 while hidden.
  std::int64_t framesReceived() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class Mailbox;

  void start();
  void stop();
  void pass();

  Platform::MainQueue& main_;
  const Attach attach_;
  const Detach detach_;
  const double every_;
  std::shared_ptr<Mailbox> mailbox_;
  std::optional<int> token_;
  Platform::RepeatingTimer ticks_;
  QImage image_;
  // What `image_` was made from: the mailbox's count of frames and the size, so that a pass
  // with nothing new converts nothing.
  std::int64_t drawnFrame_ = 0;
  QSize drawnSize_;
};

}  // namespace QovVovividir
