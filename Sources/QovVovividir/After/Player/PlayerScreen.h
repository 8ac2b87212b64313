#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace Platform {
class MainQueue;
class MediaPlayer;
}  // namespace Platform

namespace QovVovividir {

class FramePicture;
class PlayerControls;
class PlayerLayer;
class SilenceNote;

// The player's picture, 16:9 with corners of 10 pt: the still of the recording at the time it
// opens at, the player's pictures over it, the control bar along its bottom and the silence
// note along its top. Main queue only.
class PlayerScreen final : public QWidget {
 public:
  PlayerScreen(Platform::MediaPlayer& player, Platform::MainQueue& main,
               std::optional<std::filesystem::path> file, double from, QWidget* parent = nullptr);

  // The warning along the top: the recording is silent, or silent for a while from its start.
  void setSilenceNote(const std::optional<QString>& note);

  FramePicture& still() const { return *still_; }
  PlayerLayer& layer() const { return *layer_; }
  PlayerControls& controls() const { return *controls_; }
  SilenceNote& silenceNote() const { return *note_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeNote();

  FramePicture* still_;
  PlayerLayer* layer_;
  PlayerControls* controls_;
  SilenceNote* note_;
};

}  // namespace QovVovividir
