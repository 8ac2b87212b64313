#pragma once

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>

#include "Pellora/RecordingSound.h"
#include "QovVovividir/Kit/Marks/Observations.h"

namespace Platform {
class MediaPlayer;
}

namespace Studio {
class Rig;
}

namespace QovVovividir {

class MuteRow;
class PlayerScreen;

// A player for one recording, inside the app: its still under the player's pictures, the
// control bar, a warning when the recording is silent, and a guard on its sound: while the
// church is live the sound stays off until the operator unmutes it after a warning, so that a
// microphone in the room cannot pick the replay up and send it to the viewers. Once unmuted the
// view keeps the sound on for its whole life; a new view starts muted again while live.
//
// Each time it is shown, and whenever the recording changes, it gives the player the file
// (none for an empty player), seeks exactly to where it opens and looks, off the main queue,
// for where the recording's sound begins. Hidden, it pauses the player. The player is the
// caller's and must outlive the view. Main queue only.
class SermonPlayer final : public QWidget {
 public:
  SermonPlayer(Studio::Rig& rig, Platform::MediaPlayer& player,
               std::optional<std::filesystem::path> file, double duration, double from,
               QWidget* parent = nullptr);
  ~SermonPlayer() override;
  SermonPlayer(const SermonPlayer&) = delete;
  SermonPlayer& operator=(const SermonPlayer&) = delete;

  // Another recording, length or opening time. Only a change of the file opens it again; the
  // still follows the opening time.
  void setRecording(std::optional<std::filesystem::path> file, double duration, double from);

  // The church is live and the operator has not unmuted this view.
  bool isMuted() const { return live_ && !unmuted_; }
  // Where the recording's sound begins, once looked at.
  const std::optional<Pellora::RecordingSound::Start>& sound() const { return sound_; }

  PlayerScreen& screen() const { return *screen_; }
  const MuteRow& muteRow() const { return *muteRow_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void open();
  void listen();
  void stopListening();
  void heard(std::uint64_t generation, std::optional<Pellora::RecordingSound::Start> sound);
  void guardSound();

  Platform::MediaPlayer& player_;
  std::optional<std::filesystem::path> file_;
  double from_;
  bool live_ = false;
  bool unmuted_ = false;
  std::optional<Pellora::RecordingSound::Start> sound_;
  // Counts the looks at the sound started; only the last one's answer is kept.
  std::uint64_t generation_ = 0;
  std::stop_source stop_;
  PlayerScreen* screen_;
  MuteRow* muteRow_;
  Observations observations_;
};

}  // namespace QovVovividir
