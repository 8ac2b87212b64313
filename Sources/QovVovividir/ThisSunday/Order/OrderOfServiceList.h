#pragma once

#include <QPointer>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/LayerID.h"
#include "Studio/Setup/PartSummary.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QKeyEvent;
class QLabel;
class QScrollArea;

namespace QovVovividir {

class EditableRow;
class NoteField;
class OneLineText;
class QovButton;
class ReorderList;
class ThisSundayModel;

// The list panel of the order-of-service step: "Your service, top to bottom" with the count of
// parts, a row a part ("sunday.part." and its place from 1) that is picked by a click and moved
// by dragging, "Add a part", and for the selected part "Rename", "Duplicate", "Remove…" and its
// note. While the panel or a row has the keyboard, Up and Down select the part above or below,
// Alt with them moves the selected part, and Delete or Backspace asks to remove it; a key held
// down acts once. Every edit is one call on the studio's Sunday actions, every question a flag
// on the screen's state. The panel keeps nothing of the show: the step hands it what to show at
// every change. Main queue only; the rig and the model outlive the panel.
class OrderOfServiceList final : public PrepareCard {
 public:
  // One part as its row shows it.
  struct Part {
    SceneCore::Scene scene;
    // "No sound", or how many lines are on screen and " on screen".
    std::string status;
    bool warn = false;
  };

  OrderOfServiceList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~OrderOfServiceList() override;

  // The parts in the order of service and the selected one's id (none without parts).
  void present(const std::vector<Part>& parts, const std::optional<StreamBase::SceneID>& selected);

  // What a part's row says of it: "No sound" (a warning) when its summary's sound line hears
  // nothing, else its count of lines on screen.
  static Part described(const SceneCore::Scene& scene, const Studio::PartSummary& summary);
  // The index a part at `position` moves to when dropped into `slot` (0 above the first part,
  // the count below the last): the slot, less one below the part's own place.
  static int targetIndex(int position, int slot);

  // The row at that place from 0; none past the end.
  EditableRow* row(int position) const;
  int rowCount() const { return static_cast<int>(rows_.size()); }
  ReorderList& list() const { return *list_; }
  // The selected part's note; none without parts.
  NoteField* note() const { return note_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Acts on a key of the panel's; false for a key it leaves to others.
  bool keys(const QKeyEvent& press);
  EditableRow* rowFor(const SceneCore::Scene& scene);
  void drop(const StreamBase::LayerID& id, int slot);
  void showSelected(const std::optional<StreamBase::SceneID>& selected);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  OneLineText* count_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ReorderList* list_ = nullptr;
  QWidget* selectedControls_ = nullptr;
  NoteField* note_ = nullptr;
  // The parts shown, in order, and each one's row by id; a row keeps the type it was made for.
  std::vector<Part> parts_;
  std::vector<EditableRow*> rows_;
  std::unordered_map<StreamBase::SceneID, std::pair<std::string, EditableRow*>> made_;
  std::optional<StreamBase::SceneID> selected_;
};

}  // namespace QovVovividir
