#pragma once

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/Sound/SoundStripFrame.h"

class QLabel;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class SoundFader;
class SoundMeter;

// The last strip of the Sound page ("sound.master"): the master gain of what viewers hear, on a
// fader ("sound.master.level", spoken as "Master volume" with the gain in words) beside the
// program's meter, the gain in decibels, and the note that clipping is always stopped. Its
// border is the text colour at 40 %, 1.5 pt, so it stands apart from the sources' strips. The
// meter shows what its owner reads at each tick (`showMeter`); the strip follows the master
// gain, whoever sets it, and reads it again after every move of its own. Main queue only; the
// rig outlives the strip.
class SoundMasterStrip final : public SoundStripFrame {
 public:
  explicit SoundMasterStrip(Studio::Rig& rig, QWidget* parent = nullptr);
  ~SoundMasterStrip() override;

  // Reads the master gain again.
  void refresh();
  // The program's newest reading, linear.
  void showMeter(float reading);

  SoundMeter& meter() const { return *meter_; }
  SoundFader& fader() const { return *fader_; }

 private:
  Studio::Rig& rig_;
  SoundMeter* meter_;
  SoundFader* fader_;
  QLabel* words_;
  Observations observations_;
};

}  // namespace QovVovividir
