/*
 * Three groups of controls (output, loudness, switches for leaving sources out) are built once,
 * and each is then kept in step by its own observation. A user's action goes straight to the rig's
 * sound actions, and no copy of the choice is kept here. Values come back through the three
 * refresh functions. These block the combo box's and the slider's signals while writing to them,
 * so that showing a value does not set it again.
 */
#include "QovVovividir/Prepare/Sound/ListenSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

const char* const thisComputer = "This computer's sound output";

}  // namespace

ListenSettings::ListenSettings(Studio::Rig& rig, QWidget* parent) : QWidget(parent), rig_(rig) {
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(8);

  auto* playOn = new QHBoxLayout;
  playOn->setSpacing(8);
  QLabel* title = sheetText(Theme::body(), Theme::text(), this);
  title->setText(QStringLiteral("Play on"));
  output_ = new QComboBox(this);
  output_->setObjectName(QStringLiteral("sound.listen.output"));
  output_->setAccessibleName(QStringLiteral("Play on"));
  output_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  output_->setMinimumContentsLength(12);
  title->setBuddy(output_);
  playOn->addWidget(title);
  playOn->addWidget(output_, 1);
  stack->addLayout(playOn);
  // The signal `activated` comes only from a user's choice, not from refreshOutputs() filling the
  // list. The first item carries no data, so its QVariant is invalid and becomes nullopt, meaning
  // no particular output. Every other item carries its device's id.
  connect(output_, &QComboBox::activated, this, [this](int index) {
    const QVariant chosen = output_->itemData(index);
    rig_.soundPage().setOutput(chosen.isValid() ? std::optional(chosen.toString().toStdString())
                                                : std::nullopt);
  });

  auto* loudness = new QHBoxLayout;
  loudness->setSpacing(8);
  loudness->addWidget(new SymbolView("speaker.wave.1", Theme::secondaryText(), QSize(16, 16), this));
  volume_ = new QSlider(Qt::Horizontal, this);
  volume_->setObjectName(QStringLiteral("sound.listen.volume"));
  volume_->setAccessibleName(QStringLiteral("Listening volume"));
  volume_->setRange(0, volumeSteps);
  loudness->addWidget(volume_, 1);
  stack->addLayout(loudness);
  // This signal also follows changes made by code, which is why refreshVolume() blocks it. The
  // cast comes before the division, so step 250 of 1000 sends 0.25 and not an integer 0.
  connect(volume_, &QSlider::valueChanged, this, [this](int value) {
    rig_.soundPage().setVolume(static_cast<double>(value) / volumeSteps);
  });

  QLabel* leaveTitle = sheetText(Theme::controlTitle(), Theme::text(), this);
  leaveTitle->setText(QStringLiteral("Leave out of what you hear"));
  stack->addWidget(leaveTitle);
  QLabel* why = sheetText(smallText(), Theme::secondaryText(), this);
  why->setWordWrap(true);
  why->setText(QStringLiteral("Tick your microphones, so you do not hear your own voice late. "
                              "Viewers still hear them."));
  stack->addWidget(why);
  leaveOut_ = new QVBoxLayout;
  leaveOut_->setSpacing(8);
  stack->addLayout(leaveOut_);

  // Apart, so that a volume being dragged does not ask the sound server for its outputs.
  observations_.follow(rig_.main(), [this] { refreshOutputs(); });
  observations_.follow(rig_.main(), [this] { refreshVolume(); });
  observations_.follow(rig_.main(), [this] { refreshLeaveOut(); });
}

// The callbacks use `this` and its widgets, so they are ended before any member goes.
ListenSettings::~ListenSettings() { observations_.endAll(); }

void ListenSettings::refreshVolume() {
  // Rounding keeps a product that lands a hair under a whole step from showing one step too low:
  // 0.25 gives 250.
  const int value = static_cast<int>(std::lround(rig_.soundPage().volume() * volumeSteps));
  // While the knob is held, the stored volume must not pull it away from the pointer.
  if (volume_->isSliderDown() || value == volume_->value()) return;
  // Without the blocker, setValue would send the rounded step back as a new volume.
  const QSignalBlocker quiet(volume_);
  volume_->setValue(value);
}

// The outputs are asked of the sound server again each time: one plugged in since shows.
void ListenSettings::refreshOutputs() {
  const QSignalBlocker quiet(output_);
  output_->clear();
  output_->addItem(QString::fromUtf8(thisComputer));
  const std::optional<std::string>& chosen = rig_.soundPage().output();
  // With nothing chosen, the first item is selected. With an output chosen, the index stays at -1
  // until its device turns up in the loop.
  int selected = chosen ? -1 : 0;
  for (const auto& device : rig_.soundPage().outputs()) {
    // The count before adding is the index this device is about to get. For the second device
    // listed it is 2, after this computer's own item and the first device.
    if (chosen == device.id) selected = output_->count();
    output_->addItem(QString::fromStdString(device.name), QString::fromStdString(device.id));
  }
  // A chosen output that is gone stays chosen, with no choice of the list shown for it.
  output_->setCurrentIndex(selected);
}

// Switches are made again only when the list of sources changes. Otherwise the existing ones are
// updated in place, which is how a new name, a changed choice or a changed permission reaches
// them.
void ListenSettings::refreshLeaveOut() {
  const Studio::SoundActions& sound = rig_.soundPage();
  const auto sources = sound.listenSources();
  std::vector<StreamBase::SourceID> ids;
  for (const auto& input : sources) ids.push_back(input.source());
  // The order counts as well as the members, so sources that only change places also get new
  // switches, laid out in the new order.
  if (ids != shownSources_) {
    // Later, since this may run in one of their own clicks.
    for (auto& [id, toggle] : switches_) {
      toggle->hide();
      toggle->deleteLater();
    }
    switches_.clear();
    for (const auto& input : sources) {
      auto* toggle = new SwitchToggle(QString::fromStdString(input.name), true,
                                      SwitchToggle::Size::regular, this);
      toggle->setObjectName(QStringLiteral("sound.listen.leaveout.") +
                            QString::fromStdString(input.id));
      // The id is captured by value, because `input` ends with the loop while the click comes
      // later.
      connect(toggle, &QAbstractButton::clicked, this, [this, id = input.source()](bool out) {
        rig_.soundPage().setLeftOut(id, out);
        // A refusal leaves the list as it was, and the switch with it.
        refreshLeaveOut();
      });
      leaveOut_->addWidget(toggle, 0, Qt::AlignLeft);
      switches_[input.source()] = toggle;
    }
    shownSources_ = ids;
  }
  for (const auto& input : sources) {
    // The lookup finds a switch for each source, since the block above has just matched switches_
    // to this same list.
    SwitchToggle* toggle = switches_[input.source()];
    const QString name = QString::fromStdString(input.name);
    if (toggle->text() != name) {
      toggle->setText(name);
      toggle->setAccessibleName(name);
      toggle->updateGeometry();
    }
    toggle->setOn(sound.leftOut().contains(input.source()));
    toggle->setEnabled(sound.canLeaveOut(input.source()));
  }
}

}  // namespace QovVovividir
