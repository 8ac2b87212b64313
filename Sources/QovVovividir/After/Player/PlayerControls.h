#pragma once

#include <QWidget>

namespace Platform {
class MainQueue;
class MediaPlayer;
}  // namespace Platform

class QLabel;

namespace QovVovividir {

class PlayButton;
class ScrubBar;

// The control bar along the bottom of the player's picture, 44 pt tall, white over a fade to
// black: the play button, the scrub bar and the time ("0:12 / 1:05:00"). While it is shown it
// reads the player's time four times a second (a time that is negative or not a number reads
// as 0). Pressing play pauses a playing player and plays a paused one; the scrub bar seeks it.
// Main queue only.
class PlayerControls final : public QWidget {
 public:
  PlayerControls(Platform::MediaPlayer& player, Platform::MainQueue& main,
                 QWidget* parent = nullptr);

  // The recording's length, for the scrub bar and the time; not a finite number or below 0
  // counts as 0.
  void setDuration(double seconds);
  // Reads the player now.
  void refresh();

  // "0:00 / 1:05" for those seconds.
  static QString timeText(double seconds, double duration);

  const PlayButton& playButton() const { return *play_; }
  const ScrubBar& scrubBar() const { return *scrub_; }
  const QLabel& time() const { return *time_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void toggle();

  Platform::MediaPlayer& player_;
  double duration_ = 0;
  PlayButton* play_;
  ScrubBar* scrub_;
  QLabel* time_;
};

}  // namespace QovVovividir
