#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

class OneLineText;
class PanelHeader;
class PictureRoom;
class PropertiesRegion;
class ScenesAddLayer;
class SceneArtView;
class StackPicture;
class StackRows;
class StackUndo;

// What viewers will see in one part, 12 pt between its pieces: its illustration, name and the
// live window's key for it ("Key 3 on Live", only for the first nine) with undo and redo; its
// picture with the layers placed on it, at most 960 pt wide and the larger of 0.55 of the room
// below the header and 160 pt high; "Layers" with "Add layer", whose hover help says what the
// part shows and plays; the studio's one-line message in amber while there is one; and the
// layers beside the selected layer's inspector. Removing a layer asks first.
//
// The body belongs to the part's editor, which it holds while it stands, so that the picture,
// undo history and rows keep their identity; another part gets a new body. The owner hands it
// what to show at every change (`present`). Main queue only; the rig outlives the body.
class PartDetailBody final : public QWidget {
 public:
  PartDetailBody(Studio::Rig& rig, std::shared_ptr<Studio::StackEditor> editor,
                 const SceneCore::Scene& part, std::optional<BrevaneContent> content,
                 const AddLayerSheet::Wizard& wizard, QWidget* parent = nullptr);
  ~PartDetailBody() override;

  struct Shown {
    std::string name;
    // The part's place in the order of service from 0.
    int position = 0;
    std::vector<Studio::LayerItem> rows;
    std::optional<Studio::LayerItem> selected;
    // What the part shows and plays, on one line.
    std::string summary;
    std::optional<std::string> said;
  };
  void present(const Shown& shown);

  // The words naming the live window's digit key for the part at that place from 0; none from
  // the tenth part on.
  static std::optional<std::string> keyLine(int position);
  // The most height the picture takes in a room that high below the header.
  static int pictureHeight(double room);

  const std::shared_ptr<Studio::StackEditor>& editor() const { return editor_; }
  StackPicture& picture() const { return *picture_; }
  StackRows& rows() const { return *rows_; }
  StackUndo& undo() const { return *undo_; }
  ScenesAddLayer& addLayer() const { return *addLayer_; }
  PanelHeader& layersHeader() const { return *layersHeader_; }
  PropertiesRegion& region() const { return *region_; }
  QMessageBox* removeLayerAlert() const { return removingLayer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeHeader(Studio::Rig& rig, const SceneCore::Scene& part);
  std::unique_ptr<QWidget> makeInspector();
  void showSelection();
  void askRemoveLayer(const Studio::LayerItem& item);
  void fitPicture();

  Studio::Rig& rig_;
  const std::shared_ptr<Studio::StackEditor> editor_;
  QWidget* header_ = nullptr;
  OneLineText* name_ = nullptr;
  OneLineText* key_ = nullptr;
  StackUndo* undo_ = nullptr;
  PictureRoom* room_ = nullptr;
  StackPicture* picture_ = nullptr;
  ScenesAddLayer* addLayer_ = nullptr;
  PanelHeader* layersHeader_ = nullptr;
  OneLineText* said_ = nullptr;
  StackRows* rows_ = nullptr;
  PropertiesRegion* region_ = nullptr;
  std::optional<Studio::LayerItem> selected_;
  QPointer<QMessageBox> removingLayer_;
  double aspect_ = 16.0 / 9.0;
};

}  // namespace QovVovividir
