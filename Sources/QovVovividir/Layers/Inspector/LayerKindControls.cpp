/*
 * Shows the controls that suit one layer and writes typed words back to the list the layer is in.
 * setItem chooses between a rebuild and a small update, remake builds the content by the layer's
 * kind, and words ties a text field to one of this object's strings. Those strings stand between
 * fields and model: load fills them from layers_ and then the fields, while an edit fills its
 * string and calls save. load must run before remake, since a new field takes its first text from
 * its string.
 */
#include "QovVovividir/Layers/Inspector/LayerKindControls.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Layers/Countdowns/CountdownControls.h"
#include "QovVovividir/Layers/Media/MediaControls.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingLayerControls.h"
#include "SceneCore/Scene/Model/LayerContent.h"
#include "Studio/Layers/PlacingLayers.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

QString text(std::string_view words) {
  return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

QVBoxLayout* stack(QWidget& holder) {
  auto* column = new QVBoxLayout(&holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  return column;
}

// The Holding slide's layers that have controls of their own, front first.
std::vector<StreamBase::LayerID> slideshowsAndWords(Studio::StackEditor& holding) {
  // Keeps the order of the holding list, so a change in the order of these layers gives a
  // different result.
  std::vector<StreamBase::LayerID> found;
  for (const SceneCore::Layer& layer : holding.layers()) {
    if (layer.content.is<SceneCore::LayerContent::SlideshowCase>() ||
        layer.content.is<SceneCore::LayerContent::WordsCase>()) {
      found.push_back(layer.id);
    }
  }
  return found;
}

}  // namespace

LayerKindControls::LayerKindControls(Studio::Rig& rig, const Studio::LayerItem& item,
                                     Studio::PlacingLayers& layers, const LiveContext* context,
                                     AddFromLibrary addFromLibrary, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      layers_(layers),
      context_(context),
      addFromLibrary_(std::move(addFromLibrary)),
      item_(item) {
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  load();
  remake();
}

void LayerKindControls::setItem(const Studio::LayerItem& item) {
  // A new id, kind or source calls for other controls. Any other change, such as the state, keeps
  // the widgets, so a field being typed in keeps its focus and cursor.
  const bool another =
      item.id != item_.id || item.kind != item_.kind || item.source != item_.source;
  item_ = item;
  if (another) {
    load();
    remake();
  } else if (countdown_ != nullptr) {
    countdown_->setOnAir(onAir());
  }
}

// binding must be one of this object's own strings: the connection and bound_ keep referring to it
// after this method returns. The box is made without a parent and gets one when the caller adds it
// to a layout.
QWidget* LayerKindControls::words(std::string_view label, std::string& binding,
                                  std::string_view identifier) {
  auto* box = new QovField(label, identifier, QLineEdit::Normal, QovFieldStyle{.compact = false});
  QLineEdit* field = box->field();
  field->setAccessibleName(text(label));
  // Qt cuts a field's text at 32,767 characters by default; the words go as typed or pasted.
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setText(QString::fromStdString(binding));
  // textEdited comes only from the user's edits, not from setText, so filling a field never leads
  // to a save.
  connect(field, &QLineEdit::textEdited, this, [this, &binding](const QString& typed) {
    binding = typed.toStdString();
    save();
  });
  bound_.emplace_back(field, &binding);
  return box;
}

void LayerKindControls::remake() {
  // The Holding slide's closures and bound_ point into the old content, so both are let go before
  // it is deleted.
  observations_.endAll();
  bound_.clear();
  countdown_ = nullptr;
  // makeHoldingSlide skips building when the list equals this one, so a list left over would keep
  // a new, empty box empty.
  holdingLayers_.clear();
  // Another row is handed over on the queue's own turn, never inside an edit of the old
  // content, so the old content may go at once.
  delete content_;
  content_ = new QWidget(this);
  QVBoxLayout* column = stack(*content_);
  layout()->addWidget(content_);

  switch (item_.kind) {
    case Studio::LayerRowKind::lowerThird:
      column->addWidget(new SectionTitle(QStringLiteral("NAME ON SCREEN")), 0, Qt::AlignLeft);
      column->addWidget(words("Name", name_, "layers.selected.lowerthird.name"));
      column->addWidget(words("Title", title_, "layers.selected.lowerthird.title"));
      return;
    case Studio::LayerRowKind::message:
      column->addWidget(new SectionTitle(QStringLiteral("MESSAGE")), 0, Qt::AlignLeft);
      column->addWidget(words("Heading", heading_, "layers.selected.message.heading"));
      column->addWidget(words("Line", line_, "layers.selected.message.line"));
      return;
    case Studio::LayerRowKind::countdown:
      countdown_ =
          new CountdownControls(rig_, layers_, onAir(), context_ ? context_->countdowns : nullptr);
      column->addWidget(countdown_);
      return;
    case Studio::LayerRowKind::holdingSlide:
      makeHoldingSlide(*column);
      return;
    default:
      break;
  }
  // The remaining kinds are told apart by the list being edited, then by whether the layer has a
  // source; one with neither gets an empty content.
  if (editsHolding()) {
    std::function<void()> add;
    // Stays empty when no library callback was given; otherwise it carries its own copy of the
    // layer's id.
    if (addFromLibrary_) add = [library = addFromLibrary_, id = item_.id] { library(id); };
    column->addWidget(
        makeHoldingLayerControls(rig_.main(), rig_.board().holding(), item_.id, std::move(add))
            .release());
  } else if (item_.source) {
    column->addWidget(new MediaControls(rig_, *item_.source, editsLiveList()));
  }
}

// The controls follow the Holding slide's layers: made again when a slideshow or words layer
// comes, goes or moves, and left alone while one of them is only edited.
void LayerKindControls::makeHoldingSlide(QVBoxLayout& column) {
  auto* box = new QWidget;
  stack(*box);
  column.addWidget(box);
  // Shared by the two closures below, which outlive this call: the first writes the layers it
  // finds and the second reads them.
  auto found = std::make_shared<std::vector<StreamBase::LayerID>>();
  observations_.follow(
      rig_.main(), [this, found] { *found = slideshowsAndWords(rig_.board().holding()); },
      [this, box, found] {
        // With a slideshow A over words B, editing B's text gives A, B again and stops here, so
        // its field survives. Moving B to the front gives B, A and makes both anew.
        if (*found == holdingLayers_) return;
        holdingLayers_ = *found;
        while (QLayoutItem* old = box->layout()->takeAt(0)) {
          // Taking an item out of a layout leaves its widget a child of the box, so the widget is
          // deleted as well as the item.
          delete old->widget();
          delete old;
        }
        for (const StreamBase::LayerID& layer : holdingLayers_) {
          box->layout()->addWidget(
              makeHoldingLayerControls(rig_.main(), rig_.board().holding(), layer, {}).release());
        }
      });
}

void LayerKindControls::load() {
  const std::optional<SceneCore::LowerThird> lowerThird = layers_.lowerThird();
  // A missing lower third or message reads as empty strings. Both pairs are loaded whatever the
  // layer's kind.
  name_ = lowerThird ? lowerThird->name : std::string();
  title_ = lowerThird ? lowerThird->title : std::string();
  const std::optional<SceneCore::Message> message = layers_.message();
  heading_ = message ? message->heading : std::string();
  line_ = message ? message->line : std::string();
  for (const auto& [field, binding] : bound_) {
    const QString shown = QString::fromStdString(*binding);
    // Setting even the same text would move the cursor to the end, so a field that already shows
    // it is left alone.
    if (field->text() == shown) continue;
    const QSignalBlocker quiet(field);
    field->setText(shown);
  }
}

void LayerKindControls::save() {
  // Only these two kinds have fields made by words, so no other has anything to save.
  switch (item_.kind) {
    case Studio::LayerRowKind::message: {
      const std::optional<SceneCore::Message> stored = layers_.message();
      // Words equal to the stored ones are not written again.
      if (stored && stored->heading == heading_ && stored->line == line_) return;
      layers_.setMessage(heading_, line_);
      // The list is read back because setMessage may not keep the words. If "Hello" is stored and
      // "Hello all" is refused, load puts "Hello" into heading_ and the field again.
      const std::optional<SceneCore::Message> kept = layers_.message();
      // A refused change springs back, so the fields never show words the picture does not.
      if (!kept || kept->heading != heading_ || kept->line != line_) load();
      return;
    }
    case Studio::LayerRowKind::lowerThird: {
      const std::optional<SceneCore::LowerThird> stored = layers_.lowerThird();
      if (stored && stored->name == name_ && stored->title == title_) return;
      layers_.setLowerThird(name_, title_);
      const std::optional<SceneCore::LowerThird> kept = layers_.lowerThird();
      // Having nothing stored after the write counts as refused too, and load then empties both
      // fields.
      if (!kept || kept->name != name_ || kept->title != title_) load();
      return;
    }
    default:
      return;
  }
}

bool LayerKindControls::onAir() const {
  // A layer in the state `leaves` still counts as shown, but either state counts as on air only in
  // the rig's live list.
  const bool shown = item_.state == Studio::LayerItem::State::onAir ||
                     item_.state == Studio::LayerItem::State::leaves;
  return shown && editsLiveList();
}

bool LayerKindControls::editsLiveList() const {
  // Lists are told apart by identity, not by content; the cast compares both as addresses of the
  // same base type.
  return &layers_ == static_cast<Studio::PlacingLayers*>(&rig_.layers());
}

bool LayerKindControls::editsHolding() const {
  return &layers_ == static_cast<Studio::PlacingLayers*>(&rig_.board().holding());
}

}  // namespace QovVovividir
