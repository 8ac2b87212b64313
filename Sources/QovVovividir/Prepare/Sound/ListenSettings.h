#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SourceID.h"

class QComboBox;
class QSlider;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class SwitchToggle;

// What this computer plays while the operator listens: on which sound output ("Play on",
// "sound.listen.output": this computer's own first, then the sound server's outputs), how loud
// ("sound.listen.volume"), and which sound sources are left out of it
// ("sound.listen.leaveout.<id>"), so that a person at a microphone does not hear their own voice
// late. Every control works whether or not listening is on: the choices are kept for when it
// starts. A source's switch is disabled while leaving it out would leave nothing to hear.
// Nothing is kept here: each change is one call on the rig's sound actions, and the view
// follows them. Main queue only; the rig outlives it.
class ListenSettings final : public QWidget {
 public:
  explicit ListenSettings(Studio::Rig& rig, QWidget* parent = nullptr);
  ~ListenSettings() override;

  static constexpr int volumeSteps = 1000;

  QComboBox& output() const { return *output_; }
  QSlider& volume() const { return *volume_; }

 private:
  void refreshOutputs();
  void refreshVolume();
  void refreshLeaveOut();

  Studio::Rig& rig_;
  QComboBox* output_;
  QSlider* volume_;
  QVBoxLayout* leaveOut_;
  // The switches shown, by source, in the order of the sound sources.
  std::vector<StreamBase::SourceID> shownSources_;
  std::map<StreamBase::SourceID, SwitchToggle*> switches_;
  Observations observations_;
};

}  // namespace QovVovividir
