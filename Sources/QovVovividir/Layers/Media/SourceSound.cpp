/*
 * Ties a switch, a level meter and a volume slider to one source in the rig. A click or a slider
 * move is written to the input actions, and refresh() then reads the catalogue back, so the
 * controls show what was really kept. Changes made elsewhere arrive through the catalogue
 * observation and take the same path. The meter stands apart: a timer reads it from the sound
 * page.
 */
#include "QovVovividir/Layers/Media/SourceSound.h"

#include <QAccessibleWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// The volume slider; assistive technology reads its level in words ("0", "+6", "Off").
class VolumeSlider final : public QSlider {
 public:
  explicit VolumeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}
  QString words;
};

// Answers only the value text itself, from the words refresh() last stored in the slider; the name
// and the other texts come from Qt's own widget interface.
class VolumeAccessible final : public QAccessibleWidget {
 public:
  explicit VolumeAccessible(VolumeSlider& slider)
      : QAccessibleWidget(&slider, QAccessible::Slider) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<VolumeSlider*>(widget())->words;
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* volumeAccessible(VolumeSlider& slider) {
  return new VolumeAccessible(slider);
}

// The title depends on the kind of source, which refresh() looks up each time, so the wording
// follows the catalogue.
QString heardTitle(const Studio::InputActions& inputs, const StreamBase::SourceID& source) {
  return inputs.kind(source) == Studio::SavedInput::Kind::webPage
             ? QStringLiteral("Viewers hear this page")
             : QStringLiteral("Viewers hear its sound");
}

}  // namespace

SourceSound::SourceSound(Studio::Rig& rig, StreamBase::SourceID source, std::string prefix,
                         QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)) {
  // Registered before the slider below is made, so that its accessible interface is available from
  // the start.
  provideAccessible<VolumeSlider, volumeAccessible>();
  const QString stem = QString::fromStdString(prefix);
  setObjectName(stem);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(8);
  stack->addWidget(new SectionTitle(QStringLiteral("SOUND"), std::nullopt, false, this));

  heard_ = new SwitchToggle(heardTitle(rig_.inputs(), source_), true, SwitchToggle::Size::regular,
                            this);
  heard_->setObjectName(stem + QStringLiteral(".on"));
  connect(heard_, &SwitchToggle::clicked, this, [this](bool on) {
    rig_.inputs().setSound(source_, on);
    // A refused save leaves the catalogue as it was, and the switch with it.
    refresh();
  });
  stack->addWidget(heard_, 0, Qt::AlignLeft);

  meter_ = new LevelBar(0, this);
  meter_->setObjectName(stem + QStringLiteral(".meter"));
  meter_->setAccessibleName(QStringLiteral("Level"));
  meter_->setFixedHeight(8);
  stack->addWidget(meter_);

  auto* volume = new VolumeSlider(this);
  volume_ = volume;
  volume_->setObjectName(stem + QStringLiteral(".level"));
  volume_->setAccessibleName(QStringLiteral("Volume"));
  volume_->setRange(0, SoundScale::sliderSteps);
  connect(volume_, &QSlider::valueChanged, this, &SourceSound::moved);
  stack->addWidget(volume_);

  // Needs the switch and the slider, so it comes after both are built. It gives them their first
  // state without waiting for a change in the catalogue.
  refresh();
  catalogue_ = rig_.inputs().observeSaved([this](const Studio::InputActions::List&) { refresh(); });
  new ShownTimer(*this, rig_.main(), meterSeconds, [this] { readMeter(); });
}

void SourceSound::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const QString title = heardTitle(inputs, source_);
  if (title != heard_->text()) {
    heard_->setText(title);
    heard_->setAccessibleName(title);
    heard_->updateGeometry();
  }
  heard_->setOn(inputs.soundOn(source_));
  const double level = inputs.level(source_);
  // The words come from the level held in the catalogue, not from the slider's step, so a level
  // lying between two steps is still read as it is. They are renewed even while the slider is held
  // down.
  static_cast<VolumeSlider*>(volume_)->words = SoundScale::words(level, true);
  // The slider moves only for a level set elsewhere: where the person put it stays, also on
  // the silent steps at its left end, so that the arrow keys can leave them.
  const double shown = SoundScale::level(SoundScale::sliderPosition(volume_->value()));
  // After a move, the slider's step gives the same level that moved() has just stored, so the
  // difference is 0 and the slider stays. The small tolerance keeps rounding in the sums from
  // counting as a change.
  if (!volume_->isSliderDown() && std::abs(shown - level) > 1e-9) {
    // Without the blocker, setValue() would call moved(), which would write the level rounded to a
    // slider step over the exact one set elsewhere.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(SoundScale::sliderValue(SoundScale::position(level)));
  }
}

void SourceSound::readMeter() {
  meter_->setFraction(SoundScale::meterFraction(rig_.soundPage().meter(source_)));
}

void SourceSound::moved(int value) {
  // The slider's whole-number value becomes a position, and the position a level; refresh() goes
  // the opposite way.
  rig_.inputs().setLevel(source_, SoundScale::level(SoundScale::sliderPosition(value)));
  refresh();
}

}  // namespace QovVovividir
