#include "QovVovividir/Prepare/Scenes/ScenesPage.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Prepare/Page/PreparePageLook.h"
#include "QovVovividir/Prepare/Scenes/RemoveSceneAlert.h"
#include "QovVovividir/Prepare/Scenes/SceneShownName.h"
#include "QovVovividir/Prepare/Scenes/ScenesCentre.h"
#include "QovVovividir/Prepare/Scenes/ScenesInspector.h"
#include "QovVovividir/Prepare/Scenes/ScenesList.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ScenesPage::ScenesPage(Studio::Rig& rig, PrepareChildren::Library library,
                       AddLayerSheet::Wizard wizard, QWidget* parent)
    : QWidget(parent), rig_(rig), library_(std::move(library)), wizard_(std::move(wizard)) {
  setObjectName(QStringLiteral("scenes"));
  givePreparePageLook(*this);

  list_ = new ScenesList(
      rig_, [this](const SceneCore::Scene& scene) { askRemoveScene(scene); }, this);

  empty_ = sheetText(Theme::body(), Theme::secondaryText(), this);
  empty_->setObjectName(QStringLiteral("scenes.empty"));
  empty_->setText(QStringLiteral("No scenes yet. Add a scene."));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);

  auto content = std::make_unique<QWidget>();
  content_ = new QHBoxLayout(content.get());
  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(16);
  inspector_ = new ScenesInspector(rig_, content.get());
  content_->addWidget(inspector_);
  region_ = new PropertiesRegion(
      rig_.defaults(), std::move(content), [this] { return makeLayerInspector(); }, this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(32, 32, 32, 32);
  row->setSpacing(16);
  row->addWidget(list_);
  row->addWidget(empty_, 1);
  row->addWidget(region_, 1);
  fitColumns();

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

ScenesPage::~ScenesPage() {
  observations_.endAll();
  // An answer that comes as the page goes acts on nothing.
  if (removingScene_) QObject::disconnect(removingScene_, nullptr, this, nullptr);
  // The layer's inspector edits through the centre's editor: it goes first.
  region_->showSelection(false);
  delete centre_;
}

int ScenesPage::listWidth(double pageWidth) { return pageWidth >= 1600 ? 260 : 220; }

int ScenesPage::inspectorWidth(double pageWidth) { return pageWidth >= 1600 ? 340 : 300; }

QSize ScenesPage::pictureRoom(int centreWidth, double pageHeight) {
  return {std::clamp(centreWidth, 0, 960), static_cast<int>(std::max(0.0, 0.45 * pageHeight))};
}

QString ScenesPage::titleFor(const QString& shownName) {
  return QStringLiteral("What ") + shownName + QStringLiteral(" looks like");
}

ScenesInspector* ScenesPage::inspector() const { return centre_ ? inspector_ : nullptr; }
StackPicture* ScenesPage::picture() const { return centre_ ? &centre_->picture() : nullptr; }
StackRows* ScenesPage::rows() const { return centre_ ? &centre_->rows() : nullptr; }
StackUndo* ScenesPage::undo() const { return centre_ ? &centre_->undo() : nullptr; }
QToolButton* ScenesPage::layoutMenu() const { return centre_ ? &centre_->layoutMenu() : nullptr; }
ScenesAddLayer* ScenesPage::addLayer() const { return centre_ ? &centre_->addLayer() : nullptr; }
PropertiesRegion* ScenesPage::region() const { return centre_ ? region_ : nullptr; }

void ScenesPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumns();
}

void ScenesPage::fitColumns() {
  list_->setFixedWidth(listWidth(width()));
  inspector_->setFixedWidth(inspectorWidth(width()));
  if (centre_) centre_->setPageHeight(height());
}

// Everything the page shows hangs on these reads: the show (its scenes and their layers), the
// board's pick, the saved inputs (names, cameras, letters, sound sources) and the message.
void ScenesPage::read() {
  Studio::SceneBoard& board = rig_.board();
  Studio::InputActions& inputs = rig_.inputs();
  Read now;
  (void)board.picked();
  (void)rig_.scenes();
  (void)inputs.all();
  now.said = rig_.said();
  if (const SceneCore::Scene* scene = board.scene()) {
    now.scene = scene->id;
    now.shownName = sceneShownName(*scene);
    now.editor = board.editor();
    now.rows = now.editor->rows(inputs.names(), inputs.cameras(), inputs.letters());
    now.selected = selectedItem(now.rows, *now.editor);
  }
  read_ = std::move(now);
}

void ScenesPage::present() {
  list_->refresh();
  showCentre();
  empty_->setVisible(centre_ == nullptr);
  region_->setVisible(centre_ != nullptr);
  if (centre_ == nullptr) return;
  centre_->present(read_.shownName, read_.rows, read_.said);
  showSelection();
}

void ScenesPage::showCentre() {
  if (centre_ != nullptr && centre_->editor() == read_.editor) return;
  // A layer inspector of the scene shown until now goes with that scene's centre.
  region_->showSelection(false);
  delete centre_;
  centre_ = nullptr;
  if (!read_.editor || !read_.scene) return;
  std::optional<BrevaneContent> content;
  if (library_) content = BrevaneContent{*library_};
  centre_ = new ScenesCentre(rig_, read_.editor, *read_.scene, std::move(content), wizard_);
  content_->insertWidget(0, centre_, 1);
  centre_->setPageHeight(height());
  centre_->show();
}

// The layer's inspector while a row of the scene is selected, else the scene's own settings.
void ScenesPage::showSelection() {
  if (!read_.selected) {
    if (region_->inspector() != nullptr) region_->showSelection(false);
    inspector_->show();
    inspector_->refresh();
    return;
  }
  inspector_->hide();
  if (auto* shown = dynamic_cast<LayerProperties*>(region_->inspector())) {
    shown->setItem(*read_.selected);
  } else {
    region_->showSelection(true);
  }
}

std::unique_ptr<QWidget> ScenesPage::makeLayerInspector() {
  return std::make_unique<LayerProperties>(
      rig_, *read_.selected, [this](const Studio::LayerItem& item) { askRemoveLayer(item); },
      centre_->editor().get());
}

void ScenesPage::askRemoveScene(const SceneCore::Scene& scene) {
  if (removingScene_) {
    // Only the newest question is answered.
    QObject::disconnect(removingScene_, nullptr, this, nullptr);
    removingScene_->close();
  }
  QMessageBox* box = QovVovividir::removeSceneAlert(sceneShownName(scene), *this);
  connect(box, &QDialog::finished, this, [this, box, id = scene.id] {
    // The scene as it was asked about: one gone meanwhile is not in the show, and the board
    // then does nothing.
    if (box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole) {
      rig_.board().remove(id);
    }
  });
  removingScene_ = box;
  box->open();
}

void ScenesPage::askRemoveLayer(const Studio::LayerItem& item) {
  // Closed unanswered, the question before removes nothing.
  if (removingLayer_) removingLayer_->close();
  // The stack the question was asked in: should the show change meanwhile, the layer of that id
  // is looked for in that scene alone, and the stack refuses when it is gone.
  std::shared_ptr<Studio::StackEditor> editor = centre_ ? centre_->editor() : nullptr;
  removingLayer_ = removeQuestion(
      item, QStringLiteral("scenes.removelayer"),
      [editor](const Studio::LayerItem& asked) {
        if (editor) editor->remove(asked.id);
      },
      *this);
}

}  // namespace QovVovividir
