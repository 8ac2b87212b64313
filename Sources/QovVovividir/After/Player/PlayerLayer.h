#pragma once

#include <QWidget>

namespace Platform {
class MediaPlayer;
}

namespace QovVovividir {

// The newest picture of a media player, fitted inside the view with its proportions kept and
// within rounded corners; where it draws nothing (before the first picture, with no file,
// beside a picture of another shape) what lies under the view shows through. It keeps the
// player it was made with, which must outlive it. Main queue only.
class PlayerLayer final : public QWidget {
 public:
  PlayerLayer(Platform::MediaPlayer& player, double radius, QWidget* parent = nullptr);
  // Stops the player's word of new pictures before the view goes.
  ~PlayerLayer() override;
  PlayerLayer(const PlayerLayer&) = delete;
  PlayerLayer& operator=(const PlayerLayer&) = delete;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Platform::MediaPlayer& player_;
  const double radius_;
};

}  // namespace QovVovividir
