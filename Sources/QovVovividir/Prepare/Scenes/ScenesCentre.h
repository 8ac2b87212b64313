#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "StreamBase/SceneID.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

class QLabel;
class QToolButton;

namespace QovVovividir {

class LayoutMenuButton;
class OneLineText;
class PictureRoom;
class ScenesAddLayer;
class StackPicture;
class StackRows;
class StackUndo;

// The middle column of the Scenes page for one scene, 12 pt between its parts: "What <name>
// looks like" with the layout presets, undo and redo; the scene's picture, as large as the
// column allows but at most 960 pt wide and 0.45 of the page's height, centred; the hint on
// placing; "In this scene" with "Add layer"; the studio's one-line message ("scenes.said") while
// there is one; and the scene's layer rows, which scroll.
//
// The column belongs to one scene's editor, which it holds as long as it stands, so that its
// picture, undo history and rows keep their identity while the page shows that scene; the page
// makes a new column for another scene. What it shows is handed to it by the page at every
// change (`present`). Main queue only; the rig outlives the column.
class ScenesCentre final : public QWidget {
 public:
  ScenesCentre(Studio::Rig& rig, std::shared_ptr<Studio::StackEditor> editor,
               StreamBase::SceneID scene, std::optional<BrevaneContent> content,
               const AddLayerSheet::Wizard& wizard, QWidget* parent = nullptr);
  ~ScenesCentre() override;

  // The scene's shown name, its rows as its editor gave them, and the studio's message.
  void present(const QString& shownName, std::vector<Studio::LayerItem> rows,
               const std::optional<std::string>& said);
  // The height of the whole page, which bounds the picture's.
  void setPageHeight(double height);

  const std::shared_ptr<Studio::StackEditor>& editor() const { return editor_; }
  StackPicture& picture() const { return *picture_; }
  StackRows& rows() const { return *rows_; }
  StackUndo& undo() const { return *undo_; }
  QToolButton& layoutMenu() const;
  ScenesAddLayer& addLayer() const { return *addLayer_; }

  static constexpr const char* hint =
      "Click a layer to select it, drag to move it, pull a handle to resize it. Shift keeps its "
      "shape, Alt resizes from the middle, Ctrl moves without snapping.";

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeTitleRow(Studio::Rig& rig);
  QWidget* makeLayers(Studio::Rig& rig);
  void fitPicture();

  const std::shared_ptr<Studio::StackEditor> editor_;
  OneLineText* title_ = nullptr;
  LayoutMenuButton* layoutMenu_ = nullptr;
  StackUndo* undo_ = nullptr;
  PictureRoom* room_ = nullptr;
  StackPicture* picture_ = nullptr;
  ScenesAddLayer* addLayer_ = nullptr;
  QLabel* said_ = nullptr;
  StackRows* rows_ = nullptr;
  double pageHeight_ = 0;
  double aspect_ = 16.0 / 9.0;
};

}  // namespace QovVovividir
