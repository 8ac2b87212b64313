#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class AfterButton;
class SermonPlayer;

// A sheet that plays a recording from a time: a `SermonPlayer` 640 pt wide over its own
// player, which starts playing as the sheet shows, and "Close" under it (Escape presses it
// too), which hides the sheet, pausing the player, and runs the presenter's `close`. The
// presenter shows it with `open()`. Main queue only.
class PlaySheet final : public SheetDialog {
 public:
  static constexpr int playerWidth = 640;

  PlaySheet(Studio::Rig& rig, std::optional<std::filesystem::path> file, double duration,
            double from, Close close, Platform::MediaPlayer::Options sound = {},
            QWidget* parent = nullptr);
  // The player view goes before the player it shows.
  ~PlaySheet() override;

  Platform::MediaPlayer& player() const { return *player_; }
  SermonPlayer& sermonPlayer() const { return *view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Platform::MediaPlayer> player_;
  SermonPlayer* view_;
};

}  // namespace QovVovividir
