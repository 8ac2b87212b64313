/*
 * Keeps the layer list in step with the studio in two phases: read() copies all that is shown into
 * shown_, and present() brings the widgets in line with that copy. User actions do not edit the
 * widgets' content directly; they change the rig or the model, and the next read brings the result
 * back. Removal takes the same way: a row puts its layer in the model's removing value,
 * presentRemoving() asks the question, and the answer removes the layer and clears the value. Rows
 * are reused by layer id, so an update does not rebuild them.
 */
#include "QovVovividir/Layers/List/LayersSection.h"

#include <QFrame>
#include <QMessageBox>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

#include <unordered_set>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/LayerRow.h"
#include "QovVovividir/Layers/List/LayersEmptyBox.h"
#include "QovVovividir/Layers/List/LayersHeader.h"
#include "QovVovividir/Layers/List/RemoveLayerAlert.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

LayersSection::LayersSection(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                             QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      model_(model),
      header_(new LayersHeader(rig, model, this)),
      orderNote_(new OneLineText(QStringLiteral("Order changes on Take"), Theme::label(),
                                 Theme::amber(), 1, this)),
      empty_(new LayersEmptyBox([&model] { model.addLayer.set(true); }, this)),
      scroll_(new QScrollArea(this)),
      list_(new ReorderList(
          QStringLiteral("layers.list"), spacing,
          [this](const StreamBase::LayerID& id, int slot) { rig_.layers().move(id, slot, ids_); })),
      said_(new OneLineText(QString(), Theme::body(), Theme::amber(), 1, this)) {
  orderNote_->setObjectName(QStringLiteral("layers.ordernote"));
  said_->setObjectName(QStringLiteral("live.said"));
  list_->setDragWatch([this](bool dragging) { watchDrag(dragging); });

  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(list_);
  // This has to follow setWidget(), which turns the list's automatic background fill on; set
  // earlier, it would be undone and the list would paint over what lies behind it.
  list_->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(header_);
  column->addWidget(orderNote_);
  column->addWidget(empty_);
  column->addWidget(scroll_, 1);
  column->addWidget(said_);

  observations_.follow(
      main, [this] { read(); }, [this] { present(); });
}

// The observations end first, so that no read() or present() runs during the teardown. The drag
// watch must be emptied too: list_ is a child widget, destroyed only after this object's own
// members, and its callback captures this.
LayersSection::~LayersSection() {
  observations_.endAll();
  list_->setDragWatch({});
  // Gone mid-drag: the window's keys must not stay silenced.
  if (reordering_) model_.reordering.set(false);
  // A removal still waiting is no longer asked for by anyone.
  if (removeAlert_) QObject::disconnect(removeAlert_, nullptr, this, nullptr);
}

void LayersSection::read() {
  // Gathered in a local value and moved into shown_ at the end, so present() works from one
  // complete reading.
  Shown shown;
  shown.listing = rig_.listing();
  shown.rows = rig_.rows();
  shown.selected = rig_.layers().selected();
  const std::optional<StreamBase::SceneID> live = rig_.liveScene();
  const std::optional<StreamBase::SceneID> next = rig_.switcher().next();
  const std::optional<std::string> liveName = rig_.name(live);
  shown.both = both(live, liveName, next);
  shown.liveName = liveName.value_or(std::string());
  shown.nextName = rig_.name(next).value_or(std::string());
  shown.sceneName = rig_.name(shown.listing.scene()).value_or(std::string());
  shown.listsNext = rig_.layers().listsNext();
  shown.onAir = live.has_value();
  shown.orderNote = orderChangesOnTake(rig_.state(), shown.listing);
  shown.said = rig_.said();
  shown.recordingOnly = Studio::SetupWords::graphicsTag(rig_.setup().answers());
  shown.compact = model_.compact.get();
  shown.removing = model_.removing.get();
  shown_ = std::move(shown);
}

void LayersSection::present() {
  const bool listed = shown_.listing.kind() != Studio::LayerListing::Case::none;
  LayersHeader::Shown header;
  // The scene's name and the Live/Next choice exclude each other: with scene A on air and B in
  // Next the switch gets the pair (A, B) and the title no name; with A alone the title gets "A"
  // and there is no switch.
  if (!shown_.both && listed) header.scene = shown_.sceneName;
  header.recordingOnly = shown_.recordingOnly;
  if (shown_.both) header.choice = std::pair(shown_.liveName, shown_.nextName);
  header.listsNext = shown_.listsNext;
  header_->setShown(header);

  orderNote_->setVisible(shown_.orderNote);

  // There are three cases: no listing gives a sentence without a button, a listed scene without
  // rows gives a sentence with "Add layer", and rows replace the box with the scroll area.
  const bool hasRows = listed && !shown_.rows.empty();
  if (!listed) {
    empty_->setContent(QStringLiteral("No scene picked yet"), false);
  } else if (!hasRows) {
    empty_->setContent(QStringLiteral("Nothing in this scene: viewers would see the Holding slide"),
                       true);
  }
  empty_->setVisible(!hasRows);
  scroll_->setVisible(hasRows);
  scroll_->setObjectName(shown_.listsNext && shown_.onAir ? QStringLiteral("layers.list.next.rows")
                                                          : QStringLiteral("layers.list.rows"));
  presentRows();

  said_->setVisible(shown_.said.has_value());
  said_->setText(text(shown_.said.value_or(std::string())));

  presentRemoving();
}

// Rows are kept by layer: a layer still listed keeps its row, which takes its new item in
// place; the list is given its rows again only when layers came, went or changed places.
void LayersSection::presentRows() {
  std::vector<StreamBase::LayerID> ids;
  ids.reserve(shown_.rows.size());
  std::vector<ReorderList::Row> listed;
  listed.reserve(shown_.rows.size());
  const std::optional<StreamBase::SceneID>& scene = shown_.listing.scene();
  for (const Studio::LayerItem& item : shown_.rows) {
    LayerRow::Inputs inputs{item, scene, shown_.selected == item.id, shown_.compact};
    // For a new layer the lookup inserts a null pointer, and assigning through the reference below
    // fills that entry.
    LayerRow*& row = rows_[item.id];
    if (row != nullptr) {
      row->setInputs(std::move(inputs));
    } else {
      LayerRow::Owner owner;
      owner.onRemove = [this](const Studio::LayerItem& gone) { model_.removing.set(gone); };
      owner.onRename = [this](const Studio::LayerItem& named) { rename(named); };
      row = new LayerRow(rig_, std::move(inputs), std::move(owner));
    }
    ids.push_back(item.id);
    listed.push_back({item.id, row});
  }
  // Same layers in the same order: the setInputs() calls above were enough. If ids_ was {a, b, c}
  // and ids is {a, c}, the code goes on, drops b from the map and hands the list the existing rows
  // of a and c.
  if (ids == ids_ && rows_.size() == ids.size()) return;
  const std::unordered_set<StreamBase::LayerID> kept(ids.begin(), ids.end());
  // The map holds plain pointers, so erasing an entry forgets the row but does not delete the
  // widget.
  std::erase_if(rows_, [&kept](const auto& each) { return !kept.contains(each.first); });
  ids_ = std::move(ids);
  list_->setRows(std::move(listed));
}

void LayersSection::presentRemoving() {
  // The question for this very item is already open, so repeated updates leave the box alone.
  if (removeAlert_ && removeFor_ == shown_.removing) return;
  if (removeAlert_) {
    // Another layer, or none: this question is no longer the one asked.
    QObject::disconnect(removeAlert_, nullptr, this, nullptr);
    // The handler must be disconnected before this: closing the box emits finished, and the
    // handler would then clear model_.removing and lose the newer request.
    removeAlert_->close();
    removeAlert_ = nullptr;
  }
  removeFor_ = shown_.removing;
  if (!shown_.removing) return;
  QMessageBox* box = removeLayerAlert(shown_.removing->name, shown_.sceneName, *this);
  QObject::connect(box, &QDialog::finished, this, [this, box] {
    // Only the accepting button removes the layer; any other way of closing the box just clears
    // the request.
    if (box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole) {
      if (const std::optional<Studio::LayerItem>& item = model_.removing.get()) {
        rig_.layers().remove(item->id);
      }
    }
    // Reset before the model's value is cleared, so that a presentRemoving() that follows while
    // the box still exists finds both empty and returns at its first check.
    removeFor_.reset();
    model_.removing.set(std::nullopt);
  });
  removeAlert_ = box;
  box->open();
}

void LayersSection::rename(const Studio::LayerItem& item) {
  // At most one rename is open: a second request dismisses the dialog before it.
  if (renaming_) renaming_->dismiss();
  auto* dialog = new RenameDialog({"Rename layer", item.name,
                                   [&layers = rig_.layers(), id = item.id](
                                       const std::string& typed) { layers.rename(id, typed); },
                                   "layers.rename"},
                                  this);
  renaming_ = dialog;
  dialog->open();
}

void LayersSection::watchDrag(bool dragging) {
  // Remembered here as well as in the model, so that the destructor clears the model's flag only
  // when this list's own drag is under way.
  reordering_ = dragging;
  if (model_.reordering.get() != dragging) model_.reordering.set(dragging);
}

}  // namespace QovVovividir
