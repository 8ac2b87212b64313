#pragma once

#include "QovVovividir/Prepare/SoundStripFrame.h"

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
// meter shows what its owner reads at each tick (`showMeter`); the gain is read again after
// every move and at `refresh`. Main queue only; the rig outlives the strip.
class SoundMasterStrip final : public SoundStripFrame {
 public:
  explicit SoundMasterStrip(Studio::Rig& rig, QWidget* parent = nullptr);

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
};

}  // namespace QovVovividir
