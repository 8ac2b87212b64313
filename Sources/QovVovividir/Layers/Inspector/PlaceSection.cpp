/*
 * Edits the place of one layer through its target and shows what the target reports back. Clicks
 * go straight to `target_` with the current `layer_` and change nothing in the widgets themselves;
 * the new state appears when the owner calls `read` and passes the result to `present`. Typed
 * numbers are the exception: `commit` sends them and reloads the fields itself. `loaded_` links
 * the two paths, recording which box the fields stand for so that `present` does not overwrite
 * text still being typed.
 */
#include "QovVovividir/Layers/Inspector/PlaceSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstddef>
#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Inspector/BoxNumbers.h"
#include "QovVovividir/Layers/Inspector/InspectorButton.h"
#include "QovVovividir/Layers/Inspector/SpotPicker.h"
#include "QovVovividir/Layers/Inspector/WholeNumber.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// The fits offered, in order; a picture at its actual size is not among them.
constexpr std::array<StreamBase::Fit, 3> offeredFits{StreamBase::Fit::fit, StreamBase::Fit::fill,
                                                     StreamBase::Fit::stretch};

// The button's title is the raw value with its first letter raised, so "fill" would read "Fill".
// The raw value must not be empty, as its first character is accessed directly.
QString fitTitle(StreamBase::Fit fit) {
  QString name = QString::fromStdString(std::string(StreamBase::rawValue(fit)));
  name[0] = name[0].toUpper();
  return name;
}

QovButtonStyle fitStyle(bool current) {
  return {.kind = current ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary,
          .height = 28,
          .fills = true};
}

QHBoxLayout* row(int spacing) {
  auto* made = new QHBoxLayout;
  made->setContentsMargins(0, 0, 0, 0);
  made->setSpacing(spacing);
  return made;
}

QLabel* caption(const QString& text, const QColor& colour, QWidget* parent) {
  QLabel* label = sheetText(smallText(), colour, parent);
  label->setWordWrap(true);
  label->setText(text);
  return label;
}

}  // namespace

// Gathers everything `present` needs without touching a widget, so the owner can read at one
// moment and show at another. A layer without a source counts as not NDI, and `seesThrough` is
// asked only of NDI layers, staying false for the rest.
PlaceSection::Reading PlaceSection::read(const Studio::Rig& rig,
                                         const Studio::PlacingLayers& target,
                                         const Studio::LayerItem& item) {
  Reading reading;
  reading.placement = target.placement(item.id);
  reading.spot = target.spot(item.id);
  reading.ndi = item.source && rig.inputs().kind(*item.source) == Studio::SavedInput::Kind::ndi;
  reading.seesThrough = reading.ndi && target.seesThroughBlack(item.id);
  reading.canCrop = target.canCrop(item.id);
  reading.cropping = target.cropping() == item.id;
  return reading;
}

PlaceSection::PlaceSection(Studio::PlacingLayers& target, const StreamBase::LayerID& layer,
                           QWidget* parent)
    : QWidget(parent),
      target_(target),
      layer_(layer),
      numbers_(new BoxNumbers(
          [this](SceneCore::Field field, const QString& text) { commit(field, text); }, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(numbers_);

  spots_ = new SpotPicker(std::nullopt, "layers.selected.spot",
                          [this](SceneCore::Spot spot) { target_.place(spot, layer_); }, this);
  spots_->setObjectName(QStringLiteral("layers.selected.spot"));
  column->addWidget(spots_, 0, Qt::AlignLeft);

  QHBoxLayout* presets = row(8);
  presets->addWidget(inspectorButton("Full screen", "arrow.up.left.and.arrow.down.right",
                                     "layers.selected.fullscreen",
                                     [this] { target_.place(SceneCore::Spot::fullScreen, layer_); },
                                     this));
  presets->addWidget(inspectorButton("A third wide", "rectangle.split.3x1", "layers.selected.third",
                                     [this] { target_.place(SceneCore::Spot::aThirdWide, layer_); },
                                     this));
  column->addLayout(presets);

  QHBoxLayout* fits = row(4);
  // `fits_` is filled in the order of `offeredFits`, and `present` relies on the shared index to
  // mark the right button. A fit added to the list needs a larger `fits_` too.
  for (std::size_t index = 0; index < offeredFits.size(); ++index) {
    const StreamBase::Fit fit = offeredFits[index];
    auto* button = new QovButton(fitTitle(fit).toStdString(), fitStyle(false), this);
    button->setObjectName(QStringLiteral("layers.selected.fit.") +
                          QString::fromStdString(std::string(StreamBase::rawValue(fit))));
    connect(button, &QAbstractButton::clicked, this, [this, fit] { target_.setFit(fit, layer_); });
    fits->addWidget(button);
    fits_[index] = button;
  }
  column->addLayout(fits);

  // The switch and its explanation share one container, so `present` hides both with a single
  // call.
  seeThrough_ = new QWidget(this);
  auto* seeThrough = new QVBoxLayout(seeThrough_);
  seeThrough->setContentsMargins(0, 0, 0, 0);
  seeThrough->setSpacing(4);
  seeThroughSwitch_ = new SwitchToggle(QStringLiteral("Make black see-through"), true,
                                       SwitchToggle::Size::mini, seeThrough_);
  seeThroughSwitch_->setObjectName(QStringLiteral("layers.selected.seethrough"));
  connect(seeThroughSwitch_, &SwitchToggle::clicked, this,
          [this](bool on) { target_.setSeeThroughBlack(on, layer_); });
  seeThrough->addWidget(seeThroughSwitch_, 0, Qt::AlignLeft);
  seeThrough->addWidget(caption(QStringLiteral("For a sender with no transparency. Dark parts of "
                                               "photos and black text become see-through too."),
                                Theme::secondaryText(), seeThrough_));
  column->addWidget(seeThrough_);

  // The hint and the Done button stand in for the Crop button while this layer is being cropped;
  // `present` shows at most one of the two.
  cropping_ = new QWidget(this);
  auto* cropping = new QVBoxLayout(cropping_);
  cropping->setContentsMargins(0, 0, 0, 0);
  cropping->setSpacing(8);
  cropping->addWidget(caption(
      QStringLiteral("Drag a handle to trim that edge. Return or Esc when done."), Theme::amber(),
      cropping_));
  cropping->addWidget(inspectorButton("Done cropping", "checkmark", "layers.selected.crop.done",
                                      [this] { target_.endCrop(); }, cropping_));
  column->addWidget(cropping_);
  crop_ = inspectorButton("Crop", "crop", "layers.selected.crop",
                          [this] { target_.startCrop(layer_); }, this);
  crop_->setToolTip(QStringLiteral("Crop (C, or double-click the picture)"));
  column->addWidget(crop_);

  column->addWidget(inspectorButton("Reset to full screen", "arrow.counterclockwise",
                                    "layers.selected.reset",
                                    [this] { target_.resetPlace(layer_); }, this));
}

void PlaceSection::setLayer(const StreamBase::LayerID& layer) {
  layer_ = layer;
  // Forgetting the box forces a load even when both layers have the same one. If two layers both
  // fill the screen, comparing boxes would find no change and leave text typed for the first in
  // the fields of the second.
  loaded_.reset();
}

void PlaceSection::present(const Reading& reading) {
  // The box is compared with the one last loaded, not with the fields' text. A refresh caused by,
  // say, a new fit therefore leaves an uncommitted number alone, while a moved box replaces it.
  if (reading.placement && (!loaded_ || *loaded_ != reading.placement->box)) loadNumbers();
  spots_->setActive(reading.spot);
  for (std::size_t index = 0; index < offeredFits.size(); ++index) {
    // With no placement, or with a fit that is not offered, no button is marked as current.
    const bool current = reading.placement && reading.placement->fit == offeredFits[index];
    fits_[index]->setButtonStyle(fitStyle(current));
  }
  seeThrough_->setVisible(reading.ndi);
  seeThroughSwitch_->setOn(reading.seesThrough);
  cropping_->setVisible(reading.canCrop && reading.cropping);
  crop_->setVisible(reading.canCrop && !reading.cropping);
}

// With 100 shown, typing 120 calls `set` and then displays whatever box the target reports; typing
// 100 again sends nothing; text that `parseWhole` rejects sends nothing and is replaced by 100.
// Without a placement there is no shown value to compare with, so a readable number is still
// passed to the target.
void PlaceSection::commit(SceneCore::Field field, const QString& text) {
  const std::optional<std::int64_t> value = parseWhole(text.toStdString());
  const std::optional<Studio::PlacingLayers::Placement> placement = target_.placement(layer_);
  // The value the field already shows is no change: it is not sent, so Return on an untouched
  // field tells the operator nothing.
  if (value && !(placement && BoxNumbers::shown(placement->box, field) == *value)) {
    target_.set(field, *value, layer_);
  }
  // A refused or unreadable entry shows the layer's own value again; an accepted one shows
  // what the model settled on.
  loadNumbers();
}

// Reads the target afresh, as `commit` needs the box as it stands after `set`. Without a
// placement, both the fields and `loaded_` stay as they were.
void PlaceSection::loadNumbers() {
  const std::optional<Studio::PlacingLayers::Placement> placement = target_.placement(layer_);
  if (!placement) return;
  numbers_->load(placement->box);
  // Must record the same box that was loaded, or the next `present` would see a difference and
  // load the fields again over new typing.
  loaded_ = placement->box;
}

}  // namespace QovVovividir
