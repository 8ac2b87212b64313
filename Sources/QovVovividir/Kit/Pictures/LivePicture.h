#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/RealTime/RealTimeCourier.h"
#include "StreamBase/VideoFrame.h"

namespace QovVovividir {

// The live path of a monitor: the engine's frames turned into pictures off both the drawing
// thread and the main thread. The drawing thread only hands the frame's buffer to a courier of
// its own ("Tessary monitor"), which keeps the newest, converts it at the monitor's size into
// one of three pictures (one shown, one ready, one being written), lets the buffer go at once
// and wakes the widget on the main thread, once until it has woken. The main thread then takes
// the ready picture and draws it as it is.
//
// Made and held on the main thread by its widget; the frame sink holds it too, so it lives
// while the engine may still call the sink. Once the widget has let go (`forgetWidget`) frames
// are let go unconverted.
class LivePicture {
 public:
  // `wake` runs on the main thread, in the widget's context, after a new picture is ready; it
  // calls `woken` on the picture the widget holds then. It holds nothing of this object, which
  // may be gone by the time it runs.
  LivePicture(QWidget& widget, std::function<void()> wake);
  LivePicture(const LivePicture&) = delete;
  LivePicture& operator=(const LivePicture&) = delete;

  // --- The drawing thread (one at a time) -----------------------------------------------------
  // Hands the frame's buffer over without copying a pixel, allocating, locking or waiting; a
  // frame that finds the courier full is dropped and counted.
  void send(const StreamBase::VideoFrame& frame);

  // --- The main thread -------------------------------------------------------------------------
  // The size in device pixels to convert at and the ratio the picture is drawn with; an empty
  // size converts nothing.
  void setSize(QSize devicePixels, double ratio);
  // The widget is going: no more wakes, and frames from now on are let go unconverted.
  void forgetWidget();
  // The newest picture converted, the ready one when one came since the last call; a null
  // picture before the first.
  const QImage& take();
  // The wake may post again.
  void woken() { wakePosted_.store(false); }

  // --- Counts, read from any thread ----------------------------------------------------------
  // Frames refused because the courier was full.
  std::int64_t dropped() const { return courier_.dropped(); }
  // Frames the courier has dealt with, whatever became of them (counted once it is done).
  std::int64_t received() const { return received_.load(); }
  // Pictures made ready.
  std::int64_t converted() const { return converted_.load(); }
  // Pictures `take` gave out new.
  std::int64_t taken() const { return taken_.load(); }

 private:
  static constexpr int fresh = 4;  // on `ready_`: the picture there was not taken yet

  void handle(Platform::PixelBuffer::Ref& frame);
  bool convert(const Platform::PixelBuffer& frame);
  void wakeWidget();

  // Three pictures: the courier writes `images_[written_]`, the main thread shows
  // `images_[shown_]`, and `ready_` names the third, the newest finished one.
  std::array<QImage, 3> images_;
  int written_ = 0;  // the courier's
  int shown_ = 1;    // the main thread's
  std::atomic<int> ready_{2};

  std::atomic<std::uint64_t> size_{0};  // width << 32 | height, in device pixels
  std::atomic<double> ratio_{1};
  std::atomic<bool> wakePosted_{false};
  std::atomic<std::int64_t> received_{0};
  std::atomic<std::int64_t> converted_{0};
  std::atomic<std::int64_t> taken_{0};

  // Guards the widget against going while a wake is posted to it.
  std::mutex widgetLock_;
  QPointer<QWidget> widget_;
  std::atomic<bool> widgetGone_{false};
  const std::function<void()> wake_;

  Platform::RealTimeCourier<Platform::PixelBuffer::Ref> courier_;  // last: it starts a thread
};

}  // namespace QovVovividir
