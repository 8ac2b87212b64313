#pragma once

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/Sound/SoundStripFrame.h"
#include "Studio/Inputs/SavedInput.h"

class QLabel;
class QToolButton;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class OneLineText;
class QovButton;
class RowMenu;
class SoundFader;
class SoundMeter;
class SoundProcessingButton;
class SwitchToggle;

// The mixer strip of one source ("sound.<id>"): its name, what kind of sound it is (or "Muted"),
// for a sound device the camera it is lip-synced with ("sound.<id>.lipsyncwith"), its meter
// beside its volume fader ("sound.<id>.level"), the volume in decibels, mute and listen
// ("sound.<id>.mute", "sound.<id>.listen"), and for a sound device or an app's sound the
// processing controls ("sound.<id>.evenout", ".noise", ".mustbeheard"). While this computer
// listens to this source alone the strip has an amber border.
//
// It keeps nothing of its own: every control is one call on the rig's input or sound actions,
// after which the strip reads the studio again, and it follows the input list, listening and
// the sound settings.
// The meter shows what its owner reads at each tick (`showMeter`). Main queue only; the rig
// outlives the strip.
class SoundStrip final : public SoundStripFrame {
 public:
  SoundStrip(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent = nullptr);
  ~SoundStrip() override;

  // What the kind line says of a source that is on.
  static QString kindWords(Studio::SavedInput::Kind kind);
  // The fader position one accessibility step up (+1) or down (−1) from the level's.
  static double steppedPosition(double level, int step);

  const StreamBase::SourceID& source() const { return source_; }
  // Reads the studio again.
  void refresh();
  // The source's newest reading, linear; none when the engine has none.
  void showMeter(std::optional<float> reading);

  SoundMeter& meter() const { return *meter_; }
  SoundFader& fader() const { return *fader_; }

 private:
  QString id(const char* part) const;
  void makeLipSync();
  void makeButtons();
  void makeProcessing();
  void refreshLipSync();
  void refreshProcessing();
  bool hearingThis() const;

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  const Studio::SavedInput::Kind kind_;
  OneLineText* name_ = nullptr;
  QLabel* kindLine_ = nullptr;
  QToolButton* lipSync_ = nullptr;
  RowMenu* cameras_ = nullptr;
  // The cameras the menu offers, by id and name; none before it is first made.
  std::optional<std::vector<std::pair<StreamBase::SourceID, std::string>>> shownCameras_;
  SoundMeter* meter_ = nullptr;
  SoundFader* fader_ = nullptr;
  QLabel* words_ = nullptr;
  QovButton* mute_ = nullptr;
  QovButton* listen_ = nullptr;
  SoundProcessingButton* evenOut_ = nullptr;
  SoundProcessingButton* noise_ = nullptr;
  SwitchToggle* mustBeHeard_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
