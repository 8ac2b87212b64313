#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Pieces/Monitors/MonitorFeed.h"
#include "StreamBase/RenderTarget.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class FeedImage;
class LivePicture;

// One picture the engine draws, inside a screen: the picture fitted at the canvas's shape and
// centred over a hatched background that shows in the bars it leaves, a 2 pt frame of the
// caller's colour inside the monitor's edge, and the owner's overlay kept exactly over the
// picture. Shown live (each frame converted off the main thread and drawn as it is) unless
// the nearest of the monitor and its ancestors with the "monitorStill" property says true when
// it is shown: then a polled picture redrawn every 0.25 s. Attached to its frames while shown.
class MonitorView final : public QWidget {
 public:
  // The monitor of the target of the studio, which outlives it.
  MonitorView(Platform::MainQueue& main, Studio::Rig& rig, const StreamBase::RenderTarget& target,
              QColor border, const QString& identifier, QWidget* parent = nullptr);
  MonitorView(Platform::MainQueue& main, MonitorFeed feed, QColor border,
              const QString& identifier, QWidget* parent = nullptr);
  ~MonitorView() override;
  MonitorView(const MonitorView&) = delete;
  MonitorView& operator=(const MonitorView&) = delete;

  // The overlay, which the monitor then owns and keeps over the picture at the picture's
  // rectangle; none removes the one it had.
  void setOverlay(QWidget* overlay);
  QWidget* overlay() const { return overlay_; }

  // The frame's colour, which may follow a state (red while the service is live).
  void setBorder(QColor border);
  QColor border() const;

  // Where the picture lies, in the monitor's points.
  QRectF pictureRect() const;
  // Whether the monitor was a polled picture when it was last shown.
  bool isStill() const { return still_; }
  // The polled picture while still; none while live.
  FeedImage* stillPicture() const { return feedImage_; }

  // What the live path did since it was last attached: frames taken in, refused because its
  // courier was full, and converted; and the pictures drawn since the monitor was made.
  struct LiveCounts {
    std::int64_t received = 0;
    std::int64_t dropped = 0;
    std::int64_t converted = 0;
    std::int64_t shown = 0;
  };
  LiveCounts liveCounts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The picture's rectangle in whole points, where its children go and its pixels land.
  QRect pictureArea() const;
  void attachLive();
  void detachLive();
  void showStill();
  void placeChildren();
  void wake();

  Platform::MainQueue& main_;
  const MonitorFeed feed_;
  const double aspect_;
  bool still_ = false;
  std::shared_ptr<LivePicture> live_;
  std::optional<int> token_;
  std::int64_t picturesShown_ = 0;
  QPointer<FeedImage> feedImage_;
  QPointer<QWidget> overlay_;
  QWidget* frame_;
};

}  // namespace QovVovividir
