#pragma once

#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Sheets/TextSheet.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QVBoxLayout;

namespace QovVovividir {

class EditableRow;

// The order of service as the Scenes page's first column, on a Prepare card: "Order of
// service", a row a scene in the show's order ("scenes.row." and its position from 1) with the
// scene's illustration, its name (its type when unnamed) and its count of layers, "Add scene",
// "Save as our usual Sunday" and "Reset to the usual service…". A click on a row picks its
// scene; a row's menu renames, duplicates, moves it up or down and asks to remove it. Every
// change is one call on the studio's scene board or Sunday actions. The removal is confirmed by
// the page, which `remove` hands the scene. The list keeps no copy of the show: `refresh` reads
// it again, changing rows in place and making or dropping them as scenes come and go.
// Main queue only; the rig outlives the list.
class ScenesList final : public PrepareCard {
 public:
  using Remove = std::function<void(const SceneCore::Scene& scene)>;

  ScenesList(Studio::Rig& rig, Remove remove, QWidget* parent = nullptr);
  ~ScenesList() override;

  // Reads the scenes, the picked one and their names and layers again.
  void refresh();

  // "1 layer", else the count and " layers".
  static std::string layerCount(std::size_t count);

  EditableRow* row(int position) const;
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The open sheets and question, none when closed.
  TextSheet* renameSheet() const { return renaming_; }
  AddSceneSheet* addSceneSheet() const { return adding_; }
  QMessageBox* resetQuestion() const { return resetting_; }
  bool addingScene() const { return adding_ != nullptr; }

 private:
  // What a row shows of its scene at its place; a refresh changes a row only when this does.
  struct Look {
    std::string name;
    std::string detail;
    bool selected = false;
    int position = 0;
    bool movesUp = false;
    bool movesDown = false;
    bool removable = false;
    bool operator==(const Look&) const = default;
  };
  // The scene a row stands for, its type (which its illustration shows) and what it shows.
  struct Listed {
    StreamBase::SceneID id;
    std::string type;
    Look look;
  };

  EditableRow* makeRow(const SceneCore::Scene& scene, const Look& look);
  void showScene(EditableRow& row, const StreamBase::SceneID& id, const Look& look);
  // Puts the rows into the column in the scenes' order, when it differs.
  void place(const std::vector<EditableRow*>& rows);
  // The scene of that id in the show now; null when it is gone.
  const SceneCore::Scene* find(const StreamBase::SceneID& id) const;
  void rename(const SceneCore::Scene& scene);
  void duplicate(const StreamBase::SceneID& id);
  void addScene();
  void closeRename();

  Studio::Rig& rig_;
  Remove remove_;
  QVBoxLayout* rowsColumn_ = nullptr;
  // The rows in the scenes' order, with the scene each shows.
  std::vector<EditableRow*> rows_;
  std::vector<Listed> listed_;
  QPointer<TextSheet> renaming_;
  QPointer<AddSceneSheet> adding_;
  QPointer<QMessageBox> resetting_;
};

}  // namespace QovVovividir
