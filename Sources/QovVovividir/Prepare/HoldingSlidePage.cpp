/*
 * Sets up a bare page: the constructor keeps its arguments, names the widget and applies the page
 * look, while reading, presenting, asking and picking have empty bodies. A resize goes to QWidget
 * and then to fitColumns(), which changes nothing here.
 */
#include "QovVovividir/Prepare/HoldingSlidePage.h"

#include <QResizeEvent>

#include <utility>

#include "QovVovividir/Prepare/HoldingLibrarySheet.h"
#include "QovVovividir/Prepare/PreparePageLook.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

HoldingSlidePage::HoldingSlidePage(Studio::Rig& rig, PrepareChildren::Library library,
                                   const LiveContext& live, QWidget* parent)
    : QWidget(parent), rig_(rig), library_(std::move(library)), live_(live) {
  setObjectName(QStringLiteral("holding"));
  givePreparePageLook(*this);
}

HoldingSlidePage::~HoldingSlidePage() { observations_.endAll(); }

// The bound belongs to the wider column: 1600 gives 340, and 1599 gives 300.
int HoldingSlidePage::inspectorWidth(double pageWidth) { return pageWidth >= 1600 ? 340 : 300; }

// Returns a null QString whatever the layers are.
QString HoldingSlidePage::summary(const std::vector<SceneCore::Layer>&) { return {}; }

// Null here, as nothing in this code assigns sheet_.
HoldingLibrarySheet* HoldingSlidePage::librarySheet() const { return sheet_.data(); }

void HoldingSlidePage::startPicking(std::optional<StreamBase::LayerID>) {}

void HoldingSlidePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumns();
}

void HoldingSlidePage::read() {}
void HoldingSlidePage::present() {}
void HoldingSlidePage::showInspector() {}
void HoldingSlidePage::fitColumns() {}
void HoldingSlidePage::askReset() {}
void HoldingSlidePage::askRemove(const Studio::LayerItem&) {}
void HoldingSlidePage::picked(const QUuid&, std::vector<std::filesystem::path>) {}
void HoldingSlidePage::endPicking() {}

}  // namespace QovVovividir
