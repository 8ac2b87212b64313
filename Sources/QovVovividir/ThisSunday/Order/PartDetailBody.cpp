/*
 * Lays out one part's detail from top to bottom: the header, the picture, the layers heading with
 * its add button, a message line, and the layer rows in one region with the selected layer's
 * properties. The body is tied for its whole life to the editor it was made with; the picture,
 * rows, undo and properties work on that editor directly, and present() brings the texts, rows and
 * selection. The picture's height follows the body's size, not its content.
 */
#include "QovVovividir/ThisSunday/Order/PartDetailBody.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/AspectRoom.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Layers/List/StackRowsArea.h"
#include "QovVovividir/Layers/List/StackUndo.h"
#include "QovVovividir/Layers/Placement/PictureRoom.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Prepare/Scenes/ScenesAddLayer.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr int widestPicture = 960;
constexpr int leastPictureHeight = 160;
constexpr double artSide = 26;
// The live window puts a part in Next with the digit keys 1 to 9.
constexpr int keyedParts = 9;

}  // namespace

PartDetailBody::PartDetailBody(Studio::Rig& rig, std::shared_ptr<Studio::StackEditor> editor,
                               const SceneCore::Scene& part, std::optional<BrevaneContent> content,
                               const AddLayerSheet::Wizard& wizard, QWidget* parent)
    : QWidget(parent), rig_(rig), editor_(std::move(editor)) {
  const StreamBase::CanvasSize canvas = rig.canvas();
  // A canvas without a size would mean dividing by zero, so aspect_ then keeps its initial value;
  // 1920 by 1080 gives about 1.78.
  if (canvas.width > 0 && canvas.height > 0) {
    aspect_ = static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
  }
  header_ = makeHeader(rig, part);

  picture_ = new StackPicture(rig.main(), rig, *editor_, QStringLiteral("sunday.detail.picture"));
  room_ = new PictureRoom(picture_, aspect_, this);

  addLayer_ = new ScenesAddLayer(rig, part.id, *editor_, std::move(content), wizard);
  addLayer_->setObjectName(QStringLiteral("sunday.detail.addlayer"));
  layersHeader_ = new PanelHeader(QStringLiteral("Layers"), std::nullopt, {addLayer_}, this);

  said_ = new OneLineText(QString(), Theme::body(), Theme::amber(), 1, this);
  said_->setObjectName(QStringLiteral("sunday.detail.said"));
  said_->hide();

  rows_ = new StackRows(rig, *editor_, "sunday.layer");
  // The factory reads selected_ when it is called, not now, so selected_ must hold an item before
  // the region is told to show a selection.
  region_ = new PropertiesRegion(
      rig.defaults(),
      std::unique_ptr<QWidget>(
          stackRowsArea(rows_, QStringLiteral("sunday.detail.layers"), nullptr)),
      [this] { return makeInspector(); }, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(header_);
  column->addWidget(room_);
  column->addWidget(layersHeader_);
  column->addWidget(said_);
  column->addWidget(region_, 1);
}

// The parts call on the editor as they go: they go while it is still held.
PartDetailBody::~PartDetailBody() {
  // A question still open must not signal back to a body that is going.
  if (removingLayer_) QObject::disconnect(removingLayer_, nullptr, this, nullptr);
  // The inspector was given a plain pointer to the editor. The QWidget base would delete the
  // children only after editor_ is released, hence their deletion here.
  region_->showSelection(false);
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Positions count from 0 and keys from 1: 0 gives "Key 1 on Live", 8 gives "Key 9 on Live", and 9
// gives none.
std::optional<std::string> PartDetailBody::keyLine(int position) {
  if (position < 0 || position >= keyedParts) return std::nullopt;
  return "Key " + std::to_string(position + 1) + " on Live";
}

// A room of 400 gives 220; one of 200 would give 110 and is raised to 160.
int PartDetailBody::pictureHeight(double room) {
  return static_cast<int>(std::max(0.55 * room, static_cast<double>(leastPictureHeight)));
}

QWidget* PartDetailBody::makeHeader(Studio::Rig& rig, const SceneCore::Scene& part) {
  auto* header = new QWidget(this);
  name_ = new OneLineText(QString(), Theme::panelTitle(), Theme::text(), 1, header);
  name_->setObjectName(QStringLiteral("sunday.detail.name"));
  key_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular), Theme::secondaryText(),
                         1, header);
  key_->setObjectName(QStringLiteral("sunday.detail.key"));
  undo_ = new StackUndo(rig.main(), *editor_, "sunday.detail", header);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new SceneArtView(part.type, artSide, header), 0, Qt::AlignVCenter);
  row->addWidget(name_, 0, Qt::AlignVCenter);
  row->addWidget(key_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  row->addWidget(undo_, 0, Qt::AlignVCenter);
  return header;
}

void PartDetailBody::present(const Shown& shown) {
  name_->setText(QString::fromStdString(shown.name));
  const std::optional<std::string> key = keyLine(shown.position);
  key_->setText(key ? QString::fromStdString(*key) : QString());
  key_->setVisible(key.has_value());
  layersHeader_->setToolTip(QStringLiteral("Viewers see: ") +
                            QString::fromStdString(shown.summary));
  said_->setText(shown.said ? QString::fromStdString(*shown.said) : QString());
  said_->setVisible(shown.said.has_value());
  rows_->setRows(shown.rows);
  // Set before showSelection(), which hands it to the inspector or has one made from it.
  selected_ = shown.selected;
  showSelection();
}

// A properties panel already there is given the new item in place; with no inspector the cast
// gives null and the region is told to show one. With nothing selected, the region is called only
// when it has an inspector to take down.
void PartDetailBody::showSelection() {
  if (!selected_) {
    if (region_->inspector() != nullptr) region_->showSelection(false);
    return;
  }
  if (auto* shown = dynamic_cast<LayerProperties*>(region_->inspector())) {
    shown->setItem(*selected_);
  } else {
    region_->showSelection(true);
  }
}

std::unique_ptr<QWidget> PartDetailBody::makeInspector() {
  return std::make_unique<LayerProperties>(
      rig_, *selected_, [this](const Studio::LayerItem& item) { askRemoveLayer(item); },
      editor_.get());
}

// The answer works on the editor captured as a shared pointer, so the stack stays alive even if
// this body has gone by then, and that closure holds nothing of the body.
void PartDetailBody::askRemoveLayer(const Studio::LayerItem& item) {
  // Closed unanswered, the question before removes nothing.
  if (removingLayer_) removingLayer_->close();
  // The stack the question was asked in: a layer gone meanwhile is refused by it.
  removingLayer_ = removeQuestion(
      item, QStringLiteral("sunday.detail.removelayer"),
      [editor = editor_](const Studio::LayerItem& asked) { editor->remove(asked.id); }, *this);
}

void PartDetailBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPicture();
}

// The room below the header bounds the picture's height; its width is the body's, so no new
// width comes of it.
void PartDetailBody::fitPicture() {
  // Kept at 0 or more while the body is lower than its header. A body 1200 wide with 200 below the
  // header gives a room of 960 by 160, into which the picture's shape is fitted.
  const double below = std::max(0, height() - header_->height() - spacing);
  const QSize room(std::min(width(), widestPicture), pictureHeight(below));
  room_->setWantedHeight(AspectRoom::fitted(room, aspect_).height());
}

}  // namespace QovVovividir
