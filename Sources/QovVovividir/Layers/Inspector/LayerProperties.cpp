/*
 * Builds a selected layer's panel once, then keeps it current by updating the same widgets. A row
 * handed to `setItem` and a change seen through `observations_` end in the same two steps:
 * `readPlace` fills `reading_` and `canPlace_` from the target, and `showPlace` puts them on the
 * widgets. Both work from `item_`, so a new row has to be stored there before they run. The kind
 * controls and the order buttons get the row directly from `setItem`.
 */
#include "QovVovividir/Layers/Inspector/LayerProperties.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Inspector/CollapsibleSection.h"
#include "QovVovividir/Layers/Inspector/LayerKindControls.h"
#include "QovVovividir/Layers/Inspector/OrderButtons.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

LayerProperties::LayerProperties(Studio::Rig& rig, const Studio::LayerItem& item, Remove onRemove,
                                 Studio::PlacingLayers* target, AddFromLibrary addFromLibrary,
                                 const LiveContext* context, QWidget* parent)
    : QWidget(parent), rig_(rig), target_(target != nullptr ? *target : rig.layers()), item_(item) {
  setObjectName(QStringLiteral("layers.selected"));
  auto* frame = new QVBoxLayout(this);
  // The border is drawn inside the edge; the parts stand within it.
  frame->setContentsMargins(1, 1, 1, 1);
  frame->setSpacing(0);
  frame->addWidget(makeHeader());
  frame->addWidget(hairline(Qt::Horizontal, this));
  frame->addWidget(makeBody(std::move(onRemove), context, std::move(addFromLibrary)), 1);

  // Set up only after the header and body exist, since `showPlace` dereferences `putInNext_`,
  // `place_` and `placeContent_`, which `makeBody` fills. The first function only queries the
  // target and the second only touches widgets.
  observations_.follow(
      rig_.main(), [this] { readPlace(); }, [this] { showPlace(); });
  // Over the live window's list the row itself changes as the layer does (its name, its lock);
  // other hosts hand the row again through `setItem`.
  if (&target_ == &rig_.layers()) {
    observations_.follow(
        rig_.main(),
        [this] {
          // Cleared before each search, so a layer that has left the list leaves `listed_` empty.
          // The inspector then keeps its last row and does not apply one found earlier.
          listed_.reset();
          for (Studio::LayerItem& row : rig_.rows()) {
            if (row.id == item_.id) {
              listed_ = std::move(row);
              break;
            }
          }
        },
        [this] {
          if (listed_ && *listed_ != item_) setItem(*listed_);
        });
  }
}

LayerProperties::~LayerProperties() = default;

QWidget* LayerProperties::makeHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  name_ = new OneLineText(text(item_.name), Theme::controlTitle(), Theme::text(), 1, header);
  name_->setObjectName(QStringLiteral("layers.selected.name"));
  // Qt shows a tooltip that looks like markup as rich text. Converting the name first makes a
  // layer called "<b>Intro</b>" appear with its brackets, and lets a long name wrap.
  name_->setToolTip(Qt::convertFromPlainText(text(item_.name), Qt::WhiteSpaceNormal));
  row->addWidget(name_, 0, Qt::AlignVCenter);
  locked_ = sheetText(smallText(), Theme::tertiaryText(), header);
  locked_->setText(QStringLiteral("Locked"));
  locked_->setObjectName(QStringLiteral("layers.selected.locked"));
  locked_->setVisible(item_.locked);
  row->addWidget(locked_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  auto* deselect = new IconButton(
      "xmark", QStringLiteral("Deselect"), Theme::text(), [this] { target_.select(std::nullopt); },
      header);
  deselect->setObjectName(QStringLiteral("layers.selected.deselect"));
  row->addWidget(deselect, 0, Qt::AlignVCenter);
  return header;
}

QWidget* LayerProperties::makeBody(Remove onRemove, const LiveContext* context,
                                   AddFromLibrary addFromLibrary) {
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // The body follows the viewport's width. With the horizontal bar off, this is what makes long
  // notes wrap instead of running out of sight.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The panel shows through the scrolling part.
  scroll->viewport()->setAutoFillBackground(false);
  // Made without a parent because `setWidget` below hands it to the scroll area, which deletes it
  // from then on.
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(12);

  kind_ = new LayerKindControls(rig_, item_, target_, context, std::move(addFromLibrary), body);
  column->addWidget(kind_);

  putInNext_ = sheetText(Theme::body(), Theme::secondaryText(), body);
  putInNext_->setWordWrap(true);
  putInNext_->setText(QStringLiteral("Put this scene in Next to place it"));
  putInNext_->setObjectName(QStringLiteral("layers.selected.putinnext"));
  column->addWidget(putInNext_);

  auto placing = std::make_unique<PlaceSection>(target_, item_.id);
  // The pointer is taken before the move: the collapsible section receives the content, and this
  // one is kept to hand it layers and readings later. `order_` is taken the same way.
  placeContent_ = placing.get();
  place_ = new CollapsibleSection(rig_.defaults(), text(target_.placeTitle()), placeKey, true,
                                  std::move(placing), body);
  column->addWidget(place_);

  auto ordering = std::make_unique<OrderButtons>(target_, item_, std::move(onRemove));
  order_ = ordering.get();
  // No field keeps this section, as nothing hides or disables it later; that is how its buttons
  // stay usable while `place_` is disabled for a locked layer.
  column->addWidget(new CollapsibleSection(rig_.defaults(), QStringLiteral("ORDER"), orderKey, true,
                                           std::move(ordering), body));
  column->addStretch(1);
  scroll->setWidget(body);
  return scroll;
}

void LayerProperties::setItem(const Studio::LayerItem& item) {
  if (item == item_) return;
  // Compared before `item_` is overwritten. Afterwards the ids would match every time, and a
  // number half typed for the old layer could stay in the fields of the new one.
  const bool another = item.id != item_.id;
  item_ = item;
  name_->setText(text(item_.name));
  name_->setToolTip(Qt::convertFromPlainText(text(item_.name), Qt::WhiteSpaceNormal));
  locked_->setVisible(item_.locked);
  kind_->setItem(item_);
  order_->setItem(item_);
  if (another) placeContent_->setLayer(item_.id);
  // A row can change while the target's placement does not, for instance when only its lock flips,
  // so the place is read and shown here without waiting for `observations_`. `setLayer` has to
  // come first, so that `present` loads the new layer's numbers.
  readPlace();
  showPlace();
}

void LayerProperties::readPlace() {
  reading_ = PlaceSection::read(rig_, target_, item_);
  canPlace_ = target_.canPlace();
}

// Three outcomes: without a placement both the note and the section are hidden; with one that
// cannot be edited now only the note shows; otherwise only the section shows. In the first two the
// section gets no reading, so numbers due after a change of layer load the next time it is
// presented.
void LayerProperties::showPlace() {
  const bool placed = reading_.placement.has_value();
  putInNext_->setVisible(placed && !canPlace_);
  place_->setVisible(placed && canPlace_);
  if (!placed || !canPlace_) return;
  place_->setEnabled(!item_.locked);
  placeContent_->present(reading_);
}

void LayerProperties::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::panel(), Theme::hairline());
}

}  // namespace QovVovividir
