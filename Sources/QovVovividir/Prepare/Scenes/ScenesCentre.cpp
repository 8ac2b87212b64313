/*
 * Builds one scene's column from parts that share one editor, then keeps it current along two
 * paths. `present` passes the title, rows and message on to their widgets, while a new page height
 * and a resize both lead to `fitPicture`, which works out how tall the picture's room should be.
 * The parts are held as plain pointers and belong to the widget tree, so their end has to be
 * ordered against that of the editor.
 */
#include "QovVovividir/Prepare/Scenes/ScenesCentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/AspectRoom.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Layers/List/StackRowsArea.h"
#include "QovVovividir/Layers/List/StackUndo.h"
#include "QovVovividir/Layers/Placement/PictureRoom.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Prepare/Scenes/LayoutMenuButton.h"
#include "QovVovividir/Prepare/Scenes/ScenesAddLayer.h"
#include "QovVovividir/Prepare/Scenes/ScenesPage.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ScenesCentre::ScenesCentre(Studio::Rig& rig, std::shared_ptr<Studio::StackEditor> editor,
                           StreamBase::SceneID scene, std::optional<BrevaneContent> content,
                           const AddLayerSheet::Wizard& wizard, QWidget* parent)
    : QWidget(parent), editor_(std::move(editor)) {
  const StreamBase::CanvasSize canvas = rig.canvas();
  // A canvas with an empty side keeps the default of 16:9, which also avoids dividing by zero. The
  // aspect is set only here and stays for the column's life.
  if (canvas.width > 0 && canvas.height > 0) {
    aspect_ = static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
  }

  picture_ = new StackPicture(rig.main(), rig, *editor_, QStringLiteral("scenes.picture"));
  room_ = new PictureRoom(picture_, aspect_, this);

  auto* hintLine = new ClampedText(QString::fromUtf8(ScenesCentre::hint), Theme::body(),
                                   Theme::tertiaryText(), 2, false, this);

  // `scene` and `content` are moved from here, so nothing further down may read them.
  addLayer_ = new ScenesAddLayer(rig, std::move(scene), *editor_, std::move(content), wizard);
  auto* header = new PanelHeader(QStringLiteral("In this scene"), std::nullopt, {addLayer_}, this);

  said_ = sheetText(Theme::body(), Theme::amber(), this);
  said_->setObjectName(QStringLiteral("scenes.said"));
  said_->setWordWrap(true);
  // Hidden until `present` brings a message, so that the empty label takes no room in the column.
  said_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(makeTitleRow(rig));
  column->addWidget(room_);
  column->addWidget(hintLine);
  column->addWidget(header);
  column->addWidget(said_);
  // The only part with a stretch factor, so the layer list takes the height the others leave.
  column->addWidget(makeLayers(rig), 1);
}

// The parts call on the editor as they go: they go while it is still held.
ScenesCentre::~ScenesCentre() {
  // Left to the QWidget base, the children would be deleted only after `editor_` had been
  // released. The direct children are enough, as each takes its own descendants along.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* ScenesCentre::makeTitleRow(Studio::Rig& rig) {
  auto* titleRow = new QWidget(this);
  title_ = new OneLineText(QString(), Theme::panelTitle(), Theme::text(), 1, titleRow);
  title_->setObjectName(QStringLiteral("scenes.title"));
  title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layoutMenu_ = new LayoutMenuButton(*editor_, titleRow);
  layoutMenu_->setObjectName(QStringLiteral("scenes.layout"));
  undo_ = new StackUndo(rig.main(), *editor_, "scenes", titleRow);
  auto* row = new QHBoxLayout(titleRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(title_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(layoutMenu_, 0, Qt::AlignVCenter);
  row->addWidget(undo_, 0, Qt::AlignVCenter);
  return titleRow;
}

QWidget* ScenesCentre::makeLayers(Studio::Rig& rig) {
  rows_ = new StackRows(rig, *editor_, "scene.layer");
  return stackRowsArea(rows_, QStringLiteral("scene.layers"), this);
}

// Defined here because the conversion to the base class needs the full button type, which the
// header only declares.
QToolButton& ScenesCentre::layoutMenu() const { return *layoutMenu_; }

void ScenesCentre::present(const QString& shownName, std::vector<Studio::LayerItem> rows,
                           const std::optional<std::string>& said) {
  title_->setText(ScenesPage::titleFor(shownName));
  rows_->setRows(std::move(rows));
  said_->setText(said ? QString::fromStdString(*said) : QString());
  said_->setVisible(said.has_value());
}

void ScenesCentre::setPageHeight(double height) {
  // An unchanged height asks for no new fitting. The first call with 0 also ends here, since that
  // is the starting value.
  if (height == pageHeight_) return;
  pageHeight_ = height;
  fitPicture();
}

void ScenesCentre::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPicture();
}

// Only the room's height is asked for here: its width is the column's, so no new width comes
// of it.
void ScenesCentre::fitPicture() {
  // Both bounds are read afresh, so the result is the same whichever of width and page height
  // changed last.
  const QSize room = ScenesPage::pictureRoom(width(), pageHeight_);
  room_->setWantedHeight(AspectRoom::fitted(room, aspect_).height());
}

}  // namespace QovVovividir
