#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Inputs/SavedInput.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class ListenSettings;
class QovButton;
class SoundDelayRow;
class SoundMasterStrip;
class SoundStrip;
class SwitchToggle;

// The Sound page of the Prepare screen ("sound"), the studio's mixer: the heading, with "Add
// source" ("sound.addsource") when the screen gives that action; the studio's one-line message
// ("sound.said"); a strip for every source that can bring sound (not cameras, pictures, pages or
// screens) and the master strip, side by side in an area that scrolls sideways; and a column
// 320 pt wide with listening on this computer ("sound.listen", the listening settings, "Hearing
// only …" with "Whole mix", "sound.wholemix"), each source's lip-sync delay and the silence
// alert ("sound.silence").
//
// The page keeps nothing of its own: it shows the rig's objects, follows them, and every change
// is one call on their actions. Its meters are read once every 0.1 s while it is shown, one
// copy of every reading of the engine's for all its strips. Main queue only; the rig outlives
// the page.
class SoundPage final : public QWidget {
 public:
  using AddSource = std::function<void()>;

  SoundPage(Studio::Rig& rig, AddSource addSource, QWidget* parent = nullptr);
  ~SoundPage() override;

  static constexpr double meterSeconds = 0.1;
  static constexpr int sideWidth = 320;

  // Whether the page gives a source a strip and a delay row.
  static bool bringsSound(Studio::SavedInput::Kind kind);
  // "Warn after 20 seconds".
  static QString silenceWords(double seconds);

  // One tick of the meters: every strip's and the master's newest reading.
  void readMeters();

  const std::vector<SoundStrip*>& strips() const { return strips_; }
  SoundMasterStrip& master() const { return *master_; }
  const std::vector<SoundDelayRow*>& delayRows() const { return delayRows_; }

 private:
  QWidget* makeStripsArea();
  QWidget* makeSide();
  QWidget* makeListenSwitch(QWidget* parent);
  QWidget* makeHearingOnly(QWidget* parent);
  QWidget* makeSilence(QWidget* parent);
  void read();
  void present();
  // Makes the strips and delay rows again for the sources listed now.
  void rebuild();

  Studio::Rig& rig_;
  const AddSource addSource_;
  // What `read` took of the studio.
  std::vector<Studio::SavedInput> sources_;
  std::vector<std::pair<std::string, Studio::SavedInput::Kind>> built_;

  QLabel* said_ = nullptr;
  QHBoxLayout* stripsRow_ = nullptr;
  std::vector<SoundStrip*> strips_;
  SoundMasterStrip* master_ = nullptr;
  SwitchToggle* listen_ = nullptr;
  ListenSettings* settings_ = nullptr;
  QWidget* hearingOnly_ = nullptr;
  QLabel* hearingOnlyName_ = nullptr;
  QVBoxLayout* delays_ = nullptr;
  std::vector<SoundDelayRow*> delayRows_;
  QComboBox* silence_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
