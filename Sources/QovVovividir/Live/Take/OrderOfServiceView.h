#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SceneID.h"
#include "Studio/Session/Rig.h"

class QVBoxLayout;

namespace QovVovividir {

class QovButton;
class SceneRow;

// The live screen's left column: under the "Order of service" header, a scrolling list of the
// show's scenes in their order, each row marked red while on air and amber while in Next;
// clicking a row puts its scene in Next. The list follows the program at once. "Add scene"
// at its end opens the owner's add-scene sheet; a type chosen there becomes a new scene after
// the picked one. The rig outlives the view.
class OrderOfServiceView : public QWidget {
 public:
  // Opens the add-scene sheet over `over`, which then calls `done` once: with the chosen scene
  // type, or with none when the sheet was cancelled or closed.
  using AddSceneSheet = std::function<void(
      QWidget& over, std::function<void(const std::optional<std::string>& type)> done)>;

  // Without a sheet, "Add scene" is shown disabled.
  OrderOfServiceView(Platform::MainQueue& main, Studio::Rig& rig, AddSceneSheet addSceneSheet = {},
                     QWidget* parent = nullptr);

  // Whether the add-scene sheet is open.
  bool addingScene() const { return addingScene_; }

 private:
  struct Listed {
    StreamBase::SceneID id;
    std::string name;
    std::string type;
    bool operator==(const Listed&) const = default;
  };

  void read();
  void present();
  void rebuildRows();
  void addScene();
  void sheetDone(const std::optional<std::string>& type);

  Studio::Rig& rig_;
  AddSceneSheet addSceneSheet_;
  bool addingScene_ = false;
  QVBoxLayout* rowsColumn_;
  QovButton* add_;
  std::vector<Listed> listed_;
  std::vector<Listed> built_;
  std::vector<SceneRow*> rows_;
  std::optional<StreamBase::SceneID> live_;
  std::optional<StreamBase::SceneID> next_;
  Observations observations_;
};

}  // namespace QovVovividir
