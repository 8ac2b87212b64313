#pragma once

#include <QAbstractButton>

namespace QovVovividir {

// The player's borderless play button: the "play" symbol while paused, "pause" while playing,
// white in a 20 by 28 pt box; assistive technologies read "Play" or "Pause". Space presses it
// when it has the focus. Main queue only.
class PlayButton final : public QAbstractButton {
 public:
  explicit PlayButton(QWidget* parent = nullptr);

  void showPlaying(bool playing);
  bool showsPlaying() const { return playing_; }

  QSize sizeHint() const override { return {20, 28}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool playing_ = false;
};

}  // namespace QovVovividir
