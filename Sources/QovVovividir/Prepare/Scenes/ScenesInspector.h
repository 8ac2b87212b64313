#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
struct SavedInput;
}  // namespace Studio

class QLineEdit;
class QVBoxLayout;
class QLabel;

namespace QovVovividir {

class OneLineText;
class SegmentedChoice;
class SwitchToggle;

// The card of the shown scene's own settings: its name (sent when Return is pressed, never on
// typing or leaving the field), how each source that can carry sound behaves while the scene is
// on air ("As the Sound page", "On", "Off"), "Silent on purpose" and how the program changes to
// the scene ("As usual", "Fade", "Hard cut"). Every setting is read from the studio's scene
// board and every change is one call on it; after each call every control is read again, so a
// refused change springs back. Identifiers: "scene.inspector", "scene.name",
// "scene.sound." + the source's id, "scene.silent", "scene.transition".
// Main queue only; the rig outlives the card.
class ScenesInspector final : public PrepareCard {
 public:
  // How the program changes to the scene; the raw values are what the picker shows.
  enum class Choice { usual, fade, cut };
  static QString title(Choice choice);

  explicit ScenesInspector(Studio::Rig& rig, QWidget* parent = nullptr);
  ~ScenesInspector() override;

  // Reads the board's shown scene and the saved inputs again; a scene other than the one shown
  // before also takes its name into the field, dropping what was typed and not sent.
  void refresh();

  QLineEdit& nameField() const { return *name_; }
  SegmentedChoice* sound(const StreamBase::SourceID& source) const;
  SwitchToggle& silent() const { return *silent_; }
  SegmentedChoice& transition() const { return *transition_; }

 private:
  struct SoundRow {
    StreamBase::SourceID source;
    std::string name;
    QWidget* widget = nullptr;
    OneLineText* title = nullptr;
    SegmentedChoice* choice = nullptr;
  };

  // Whether the board's setters reach the scene shown; when they would not, shows the board's
  // scene instead.
  bool act();
  void sendName();
  // Makes the rows again only when the sound inputs or their order changed; a new name alone
  // is taken into its row.
  void showSoundInputs();
  // The saved inputs that can carry sound, in order.
  void rebuildSoundRows(const std::vector<const Studio::SavedInput*>& inputs);
  // Every control but the name field from the board's scene, without telling anyone.
  void showSettings();

  Studio::Rig& rig_;
  QLineEdit* name_ = nullptr;
  QVBoxLayout* soundColumn_ = nullptr;
  QLabel* noSound_ = nullptr;
  std::vector<SoundRow> soundRows_;
  SwitchToggle* silent_ = nullptr;
  SegmentedChoice* transition_ = nullptr;
  std::optional<StreamBase::SceneID> shown_;
};

}  // namespace QovVovividir
