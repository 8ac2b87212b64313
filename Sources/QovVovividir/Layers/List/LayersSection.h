#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "SceneCore/Program/CoreState.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "Studio/Layers/LayerItem.h"
#include "Studio/Layers/LayerListing.h"
#include "Studio/Session/Rig.h"

class QScrollArea;

namespace QovVovividir {

class LayerRow;
class LayersEmptyBox;
class LayersHeader;
class OneLineText;
class ReorderList;

// The live window's layer list: the layers of the scene the studio lists (on air, or the
// different scene waiting in Next), top layer first, under a header with the Live/Next switch,
// "Add layer" and "Clear all". A row is shown, hidden, locked, queued, put on air, cleared,
// renamed, removed and dragged to another place in the stack; every change goes to the
// studio's objects, and the list follows what they then list. Edits that change the order of
// the scene on air go to its copy in Next, so the list says "Order changes on Take" while the
// two orders differ. Below the rows stands the studio's one-line message.
//
// A new program state changes the rows in place; rows are made and dropped only as layers come
// and go. The list also confirms the removals asked for anywhere in the window
// (`LiveModel::removing`), and keeps `LiveModel::reordering` true while a row is dragged, so
// that the window's keys hold still. Main queue only; the rig and the model outlive the list.
class LayersSection : public QWidget {
 public:
  // The scene on air and the different scene waiting in Next, when the operator may choose.
  struct Both {
    StreamBase::SceneID live;
    StreamBase::SceneID next;

    bool operator==(const Both&) const = default;
  };

  // Present when a scene is on air and has a name, and Next holds a different scene.
  static std::optional<Both> both(const std::optional<StreamBase::SceneID>& live,
                                  const std::optional<std::string>& liveName,
                                  const std::optional<StreamBase::SceneID>& next);
  // Whether a Take changes the order of the layers on air: the listed scene is the one on air,
  // its copy waits in Next, and the layer ids of the two differ in their sequence (nothing
  // else of the layers counts).
  static bool orderChangesOnTake(const SceneCore::CoreState& state,
                                 const Studio::LayerListing& listing);

  LayersSection(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                QWidget* parent = nullptr);
  ~LayersSection() override;

  ReorderList& list() const { return *list_; }
  // The removal waiting for its confirmation, and the rename being typed; none when closed.
  QMessageBox* removeAlert() const { return removeAlert_; }
  RenameDialog* renameDialog() const { return renaming_; }

 private:
  // What the list shows, read from the studio.
  struct Shown {
    Studio::LayerListing listing = Studio::LayerListing::none();
    std::vector<Studio::LayerItem> rows;
    std::optional<StreamBase::LayerID> selected;
    std::optional<Both> both;
    std::string liveName;
    std::string nextName;
    // The listed scene's name, empty when it has none.
    std::string sceneName;
    bool listsNext = false;
    bool onAir = false;
    bool orderNote = false;
    std::optional<std::string> said;
    std::optional<std::string> recordingOnly;
    bool compact = false;
    std::optional<Studio::LayerItem> removing;
  };

  void read();
  void present();
  void presentRows();
  void presentRemoving();
  void rename(const Studio::LayerItem& item);
  void watchDrag(bool dragging);

  Studio::Rig& rig_;
  LiveModel& model_;
  LayersHeader* header_;
  OneLineText* orderNote_;
  LayersEmptyBox* empty_;
  QScrollArea* scroll_;
  ReorderList* list_;
  OneLineText* said_;
  std::unordered_map<StreamBase::LayerID, LayerRow*> rows_;
  // The rows' ids in shown order: what a drop's slot counts in.
  std::vector<StreamBase::LayerID> ids_;
  QPointer<QMessageBox> removeAlert_;
  std::optional<Studio::LayerItem> removeFor_;
  QPointer<RenameDialog> renaming_;
  // This list set `LiveModel::reordering`, and clears it if it goes mid-drag.
  bool reordering_ = false;
  Shown shown_;
  Observations observations_;
};

}  // namespace QovVovividir
