#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Prepare/Page/PrepareChildren.h"
#include "StreamBase/SceneID.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace QovVovividir {

class PropertiesRegion;
class ScenesAddLayer;
class ScenesCentre;
class ScenesInspector;
class ScenesList;
class StackPicture;
class StackRows;
class StackUndo;

// The scene editor of the Prepare screen ("scenes"), in three columns 16 pt apart inside a
// 32 pt margin: the order of service; the shown scene's picture as viewers will see it, with
// the layout presets, undo and redo, the hint, "In this scene" with "Add layer", the studio's
// one-line message ("scenes.said") and the scene's layers; and the scene's own settings, or the
// selected layer's inspector while a layer of the rows is selected. The side columns are wider
// on a page of 1600 pt or more. Without scenes the page says "No scenes yet. Add a scene."
// ("scenes.empty") beside the list.
//
// The page keeps nothing of the show: it reads the studio's scene board, the shown scene's
// editor, the saved inputs and the one-line message again at every change, and every edit is
// one call on them. It asks before a scene or a layer is removed. Main queue only; the rig
// outlives the page.
class ScenesPage final : public QWidget {
 public:
  ScenesPage(Studio::Rig& rig, PrepareChildren::Library library, AddLayerSheet::Wizard wizard,
             QWidget* parent = nullptr);
  ~ScenesPage() override;

  // The side columns' widths on a page that wide.
  static int listWidth(double pageWidth);
  static int inspectorWidth(double pageWidth);
  // The room the picture may take: the centre column's width, but at most 960, and at most
  // 0.45 of the page's height.
  static QSize pictureRoom(int centreWidth, double pageHeight);
  // The centre's title for a scene's shown name.
  static QString titleFor(const QString& shownName);

  ScenesList& list() const { return *list_; }
  // The parts shown for the edited scene; none without scenes.
  ScenesInspector* inspector() const;
  StackPicture* picture() const;
  StackRows* rows() const;
  StackUndo* undo() const;
  QToolButton* layoutMenu() const;
  ScenesAddLayer* addLayer() const;
  PropertiesRegion* region() const;
  // The open questions; none when closed.
  QMessageBox* removeSceneAlert() const { return removingScene_; }
  QMessageBox* removeLayerAlert() const { return removingLayer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the page last read of the studio.
  struct Read {
    std::optional<StreamBase::SceneID> scene;
    QString shownName;
    std::shared_ptr<Studio::StackEditor> editor;
    std::vector<Studio::LayerItem> rows;
    std::optional<Studio::LayerItem> selected;
    std::optional<std::string> said;
  };

  void read();
  void present();
  // A new centre for another scene's editor; none without scenes.
  void showCentre();
  void showSelection();
  void fitColumns();
  std::unique_ptr<QWidget> makeLayerInspector();
  void askRemoveScene(const SceneCore::Scene& scene);
  void askRemoveLayer(const Studio::LayerItem& item);

  Studio::Rig& rig_;
  const PrepareChildren::Library library_;
  const AddLayerSheet::Wizard wizard_;
  ScenesList* list_ = nullptr;
  QLabel* empty_ = nullptr;
  PropertiesRegion* region_ = nullptr;
  // The region's list: the centre, then the scene's inspector.
  QHBoxLayout* content_ = nullptr;
  ScenesCentre* centre_ = nullptr;
  ScenesInspector* inspector_ = nullptr;
  Read read_;
  QPointer<QMessageBox> removingScene_;
  QPointer<QMessageBox> removingLayer_;
  Observations observations_;
};

}  // namespace QovVovividir
