#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "StreamBase/SceneID.h"
#include "Studio/Layers/LayerItem.h"

class QHBoxLayout;
class QLabel;

namespace Studio {
class PlacingLayers;
class Rig;
}  // namespace Studio

namespace QovVovividir {

class EyeButton;
class FilledLabel;
class IconButton;
class InputThumbnail;
class LayerHandle;
class LockButton;
class NDINotice;
class OneLineText;
class QovButton;
class RowMenu;
class SoundButton;

// One row of a layer list, on the layer's card: the grip, the eye, lock and sound toggles, the
// key letter, the layer's thumbnail, the name over where the layer sits, the note that says why
// it cannot be shown, the NDI notice of its source, the state, the live actions (live list
// only) and the remove button. A click on the card outside its controls selects the layer; the
// context menu (secondary click or the Menu key) moves, duplicates and renames it.
//
// The row keeps no state of its own: every operation goes to the studio, and its result comes
// back as new inputs through `setInputs`, which updates the row in place (its children, and any
// timers they hold, live on). Stack operations go to the owner's `target`, or, without one, to
// the live window's list (`Rig::layers`); the live actions always go to `Rig::layers`. Every
// identifier is the prefix P (the owner's, or "layers." and the layer's id) and a suffix.
// Main queue only; the rig outlives the row.
class LayerRow : public QWidget {
 public:
  struct Inputs {
    Studio::LayerItem item;
    // The scene the layer belongs to, for its picture.
    std::optional<StreamBase::SceneID> scene;
    bool selected = false;
    // The live actions show their symbols instead of their titles.
    bool compact = false;

    bool operator==(const Inputs&) const = default;
  };

  struct Owner {
    // The owner asks and removes, or asks for the new name.
    std::function<void(const Studio::LayerItem&)> onRemove = {};
    std::function<void(const Studio::LayerItem&)> onRename = {};
    // The stack the row edits (a stack editor's); none: the live window's list.
    Studio::PlacingLayers* target = nullptr;
    // Replaces how the thumbnail asks the studio for the layer's picture.
    PolledPicture::Fetch thumbnail = {};
    std::optional<std::string> idPrefix = std::nullopt;
  };

  LayerRow(Studio::Rig& rig, Inputs inputs, Owner owner, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }
  void setInputs(Inputs inputs);
  // P: every identifier of the row begins with it.
  QString prefix() const;
  // The row's context menu.
  RowMenu& menu() const { return *menu_; }
  // Selects the layer in the target, as a click on the card does.
  void select();

  QSize minimumSizeHint() const override;

  static constexpr int leastHeight = 52;
  static constexpr int leastNameWidth = 90;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Studio::PlacingLayers& target() const;
  bool live() const { return owner_.target == nullptr; }
  void build();
  // One of Queue, Show now and Clear: the button, the symbol it shows when compact, and the
  // word of its identifier.
  struct LiveAction {
    QovButton* button;
    std::string symbol;
    std::string word;
  };
  void addLiveAction(const char* title, std::string symbol, std::string word, const char* help,
                     std::function<void()> action);
  void showInputs();
  void showSound();
  void showNotice();
  void showState();
  void openMenu(const QPoint& global);

  Studio::Rig& rig_;
  Inputs inputs_;
  const Owner owner_;

  QHBoxLayout* row_ = nullptr;
  LayerHandle* handle_ = nullptr;
  EyeButton* eye_ = nullptr;
  LockButton* lock_ = nullptr;
  SoundButton* sound_ = nullptr;
  QLabel* letter_ = nullptr;
  InputThumbnail* thumbnail_ = nullptr;
  OneLineText* name_ = nullptr;
  OneLineText* place_ = nullptr;
  OneLineText* note_ = nullptr;
  // The notice of the layer's source, made again when the source or the prefix changes.
  NDINotice* ndi_ = nullptr;
  QString ndiFor_;
  // The state: a badge, or words in a frame at least 40 pt wide.
  FilledLabel* state_ = nullptr;
  // Only in the live window's list.
  std::vector<LiveAction> liveActions_;
  IconButton* remove_ = nullptr;
  // Where the Holding slide's row, which cannot be removed, keeps the remove button's place.
  QWidget* noRemove_ = nullptr;
  RowMenu* menu_ = nullptr;
  bool pressed_ = false;
};

}  // namespace QovVovividir
