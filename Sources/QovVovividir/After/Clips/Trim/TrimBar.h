#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace Platform {
class MediaPlayer;
class SerialQueue;
}  // namespace Platform

namespace Studio {
class SermonSender;
}

namespace QovVovividir {

class TrimHandle;

// The bar on which the sermon is marked: a strip of 16 pictures from the recording, the parts
// left out shaded, an amber frame round the part kept, the player's red playhead, the start and
// end handles (the end above the start) and five times under the strip. Every handle movement
// writes the sender's range through its own clamping setters, once per move, and moves the
// player exactly to the handle's new time, so the player shows the picture at the cut; a tap
// on the strip moves the player only. The playhead follows the player every quarter second, and
// only its rectangle is drawn again. The pictures are read off the main queue once per
// recording and length, while the bar is shown; a read given up for another recording, or
// that ends after the bar has gone, is dropped. The player is the caller's and outlives the
// bar. Main queue only.
class TrimBar final : public QWidget {
 public:
  static constexpr int barHeight = 82;
  static constexpr int stripHeight = 54;
  static constexpr int cells = 16;
  static constexpr double cellPixels = 160;
  static constexpr double playheadEvery = 0.25;

  TrimBar(Platform::MainQueue& main, std::shared_ptr<Studio::SermonSender> sender,
          Platform::MediaPlayer& player, bool compact, QWidget* parent = nullptr);
  ~TrimBar() override;
  TrimBar(const TrimBar&) = delete;
  TrimBar& operator=(const TrimBar&) = delete;

  // The empty space above the bar, where the handles' pills float.
  int spaceAbove() const { return spaceAbove_; }
  // Less space above in a compact page; nothing else changes.
  void setCompact(bool compact);

  // Where a time lies on a bar `width` wide: not held to the bar.
  static double position(double seconds, double width, double duration);
  // The time at a place on the bar, for a handle's drag or a tap: not held to the recording.
  static double timeAt(double x, double width, double duration);
  // What a strip read is keyed by: the file's path (empty without one), a space, the length.
  static std::string stripKey(const std::optional<std::filesystem::path>& file, double duration);
  // Where the strip's pictures are read, one recording after another.
  static Platform::SerialQueue& stripQueue();

  TrimHandle& startHandle() const { return *start_; }
  TrimHandle& endHandle() const { return *end_; }
  // The strip's pictures, in strip order; a null one is drawn as a plain cell.
  const std::vector<QImage>& frames() const { return frames_; }
  // The key of the pictures shown, or of the read under way.
  const std::string& shownKey() const { return key_; }
  bool isReading() const { return reading_; }
  // The playhead as last drawn, in the widget's coordinates.
  const QRectF& playhead() const { return playhead_; }
  // The five times under the strip.
  std::vector<QString> marks() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double barWidth() const;
  double duration() const;
  void placeHandles();
  void drag(bool start, double x);
  void set(bool start, double seconds);
  void seek(double seconds);
  void followPlayer();
  QRectF playheadAt(double seconds) const;
  void readStrip();
  void giveUpStrip();
  void stripRead(const std::string& key, std::vector<QImage> pictures);
  QRectF strip() const;
  // The cells and their pictures, drawn once for the width and the pictures.
  void drawStrip();

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::SermonSender> sender_;
  Platform::MediaPlayer& player_;
  int spaceAbove_;
  TrimHandle* start_;
  TrimHandle* end_;
  std::vector<QImage> frames_;
  QPixmap stripPicture_;
  std::string key_;
  bool reading_ = false;
  // The pictures shown (or none) are the present key's.
  bool current_ = false;
  Platform::Cancellation reads_;
  // What the strip's reader holds of the bar. Not a QPointer: Qt counts those references in its
  // own library, where the thread sanitizer cannot see the reader's thread let go of one, and
  // it takes the bar's end for a race with the reader.
  const std::shared_ptr<TrimBar* const> self_ = std::make_shared<TrimBar* const>(this);
  QRectF playhead_;
  bool tapping_ = false;
  Platform::RepeatingTimer ticks_;
  Observations observations_;
};

}  // namespace QovVovividir
