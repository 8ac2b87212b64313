/*
 * A page that creates the scene list as its child and works out column widths, picture room and
 * title from plain numbers and text, without reading any state of its own.
 */
#include "QovVovividir/Prepare/ScenesPage.h"

#include <algorithm>
#include <utility>

#include "QovVovividir/Prepare/ScenesList.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ScenesPage::ScenesPage(Studio::Rig& rig, PrepareChildren::Library library,
                       AddLayerSheet::Wizard wizard, QWidget* parent)
    : QWidget(parent), rig_(rig), library_(std::move(library)), wizard_(std::move(wizard)) {
  setObjectName(QStringLiteral("scenes"));  // FRAME: the page helper builds the columns
  // The callback captures the page, which is also the list's parent, so the list does not outlive
  // what it calls.
  list_ = new ScenesList(
      rig_, [this](const SceneCore::Scene& scene) { askRemoveScene(scene); }, this);
}

ScenesPage::~ScenesPage() = default;

// The limit itself counts as wide: 1600 gives 260, 1599 gives 220.
int ScenesPage::listWidth(double pageWidth) { return pageWidth >= 1600 ? 260 : 220; }

int ScenesPage::inspectorWidth(double pageWidth) { return pageWidth >= 1600 ? 340 : 300; }

// Width and height are limited separately, with no fixed ratio: a centre of 1200 on a page 801
// high gives 960 by 360, as 360.45 loses its fraction. A negative page height gives 0.
QSize ScenesPage::pictureRoom(int centreWidth, double pageHeight) {
  return {std::min(centreWidth, 960), static_cast<int>(std::max(0.0, 0.45 * pageHeight))};
}

QString ScenesPage::titleFor(const QString& shownName) {
  return QStringLiteral("What ") + shownName + QStringLiteral(" looks like");
}

ScenesInspector* ScenesPage::inspector() const { return nullptr; }
StackPicture* ScenesPage::picture() const { return nullptr; }
StackRows* ScenesPage::rows() const { return nullptr; }
StackUndo* ScenesPage::undo() const { return nullptr; }
QToolButton* ScenesPage::layoutMenu() const { return nullptr; }
ScenesAddLayer* ScenesPage::addLayer() const { return nullptr; }
PropertiesRegion* ScenesPage::region() const { return nullptr; }

void ScenesPage::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void ScenesPage::askRemoveScene(const SceneCore::Scene&) {}

void ScenesPage::askRemoveLayer(const Studio::LayerItem&) {}

}  // namespace QovVovividir
