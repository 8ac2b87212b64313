#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Prepare/Page/PrepareChildren.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/LayerID.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
}  // namespace Studio

class QLabel;
class QToolButton;

namespace QovVovividir {

class HoldingLibrarySheet;
class LayerProperties;
class PictureRoom;
class PrepareCard;
class QovButton;
class StackPicture;
class StackRows;
class StackUndo;
struct LiveContext;

// The Holding slide editor of the Prepare screen ("holding"), in two columns 16 pt apart inside
// a 32 pt margin. The left: the heading "Holding slide" with undo and redo ("holding.undo",
// "holding.redo"); "What viewers see" over the slide as viewers see it ("holding.picture", at
// most 960 pt wide and 0.45 of the page's height); the summary of what is seen
// ("holding.summary"); "In this slide" with "Add layer" ("holding.addlayer") and "Reset to the
// plain slide…" ("holding.reset"); the studio's one-line message ("holding.said"); the slide's
// layer rows ("holding.layers"). The right, on a Prepare card 340 pt wide on a page of 1600 pt
// or more and 300 pt below: the selected layer's inspector, or the hint on placing
// ("holding.inspector.empty").
//
// The page keeps only its open questions and the library pick: every change is one call on the
// scene board's Holding slide editor, and what it shows is read from the studio again at every
// change. With the church's library it offers pictures from it, in a sheet made afresh for every
// pick; a pick's answer that comes once the pick was cancelled, closed or replaced adds nothing.
// Main queue only; the rig and the context outlive the page.
class HoldingSlidePage final : public QWidget {
 public:
  // A library pick under way: a fresh id for every pick, and the slideshow its pictures are
  // appended to, none for a new slideshow.
  struct Picking {
    QUuid id;
    std::optional<StreamBase::LayerID> slideshow;
  };

  HoldingSlidePage(Studio::Rig& rig, PrepareChildren::Library library, const LiveContext& live,
                   QWidget* parent = nullptr);
  ~HoldingSlidePage() override;

  // The inspector column's width on a page that wide.
  static int inspectorWidth(double pageWidth);
  // The line under the picture for the slide's layers.
  static QString summary(const std::vector<SceneCore::Layer>& layers);

  static constexpr const char* title = "Holding slide";
  static constexpr const char* detail =
      "Shown when you hold, during a music break, and whenever a scene has nothing to show.";

  // Opens the library sheet for a new pick (the menu's entry, or a slideshow's inspector); none
  // without the library.
  void startPicking(std::optional<StreamBase::LayerID> slideshow);

  StackPicture& picture() const { return *picture_; }
  StackRows& rows() const { return *rows_; }
  StackUndo& undo() const { return *undo_; }
  QToolButton& addLayerMenu() const { return *addLayer_; }
  QovButton& resetButton() const { return *reset_; }
  PrepareCard& inspectorColumn() const { return *inspector_; }
  // The open questions and sheet; none when closed.
  QMessageBox* resetQuestion() const { return resetting_; }
  QMessageBox* removeLayerQuestion() const { return removing_; }
  HoldingLibrarySheet* librarySheet() const;
  const std::optional<Picking>& picking() const { return picking_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void read();
  void present();
  void showInspector();
  void fitColumns();
  QWidget* makeLeftColumn();
  QWidget* makeAddLayer();
  QWidget* makeLayers();
  QWidget* makePlaceHint();
  void askReset();
  void askRemove(const Studio::LayerItem& item);
  // What the sheet of that pick answered; nothing unless it is the pick still open.
  void picked(const QUuid& pick, std::vector<std::filesystem::path> files);
  void endPicking();

  Studio::Rig& rig_;
  const PrepareChildren::Library library_;
  const LiveContext& live_;
  // What the page last read of the studio.
  std::vector<SceneCore::Layer> layers_;
  std::vector<Studio::LayerItem> items_;
  std::optional<Studio::LayerItem> selected_;
  std::optional<std::string> said_;

  // The picture's width over its height: the program canvas's.
  double aspect_ = 16.0 / 9.0;

  StackUndo* undo_ = nullptr;
  StackPicture* picture_ = nullptr;
  PictureRoom* room_ = nullptr;
  QLabel* summary_ = nullptr;
  QToolButton* addLayer_ = nullptr;
  QovButton* reset_ = nullptr;
  QLabel* saidLine_ = nullptr;
  StackRows* rows_ = nullptr;
  PrepareCard* inspector_ = nullptr;
  // The inspector's content: the selected layer's, or the hint while none is.
  LayerProperties* properties_ = nullptr;
  QWidget* placeHint_ = nullptr;
  std::optional<Picking> picking_;
  QPointer<HoldingLibrarySheet> sheet_;
  QPointer<QMessageBox> resetting_;
  QPointer<QMessageBox> removing_;
  Observations observations_;
};

}  // namespace QovVovividir
