#pragma once

#include <QWidget>

#include <string>

#include "Platform/Observe/Observation.h"
#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

class QSlider;

namespace QovVovividir {

class LevelBar;
class SwitchToggle;

// The "SOUND" section of one source: whether viewers hear it, its live meter re-read every
// 0.15 s while shown, and its volume on a slider from −60 dB to +6 dB. It keeps nothing of its
// own: the switch and the slider show the input catalogue, redrawn when the catalogue changes,
// and their moves go to the input actions. Identifiers: `prefix` for the section, and its
// ".on", ".meter" and ".level". Main queue only; the rig outlives it.
class SourceSound final : public QWidget {
 public:
  SourceSound(Studio::Rig& rig, StreamBase::SourceID source, std::string prefix,
              QWidget* parent = nullptr);

  static constexpr double meterSeconds = 0.15;

 private:
  // Shows the catalogue's switch and level for the source.
  void refresh();
  void readMeter();
  void moved(int value);

  Studio::Rig& rig_;
  const StreamBase::SourceID source_;
  SwitchToggle* heard_;
  LevelBar* meter_;
  QSlider* volume_;
  Platform::Observation catalogue_;
};

}  // namespace QovVovividir
