/*
 * Shows one source's delay as a name, words and a slider, and writes the slider's moves to the
 * rig's sound actions. Each move goes through roundedDelay() to setDelay(), and refresh() then
 * reads back what is in force. The same refresh() runs from the observation, so changes made
 * elsewhere take the same path to the widgets.
 */
#include "QovVovividir/Prepare/Sound/SoundDelayRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/Sound/ClapPanel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

SoundDelayRow::SoundDelayRow(Studio::Rig& rig, const Studio::SavedInput& input, QWidget* parent)
    : QWidget(parent), rig_(rig), source_(input.source()) {
  // Object names are built from the source's id: "mic" gives "sound.mic.delay" and
  // "sound.mic.delay.value".
  const QString stem = QStringLiteral("sound.") + QString::fromStdString(input.id);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(4);

  auto* line = new QHBoxLayout;
  line->setSpacing(8);
  name_ = new OneLineText(QString::fromStdString(input.name), Theme::controlTitle(),
                          Theme::text(), 1, this);
  value_ = sheetText(Theme::body(), Theme::secondaryText(), this);
  value_->setObjectName(stem + QStringLiteral(".delay.value"));
  line->addWidget(name_, 1);
  line->addWidget(value_);
  stack->addLayout(line);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(stem + QStringLiteral(".delay"));
  slider_->setAccessibleName(QString::fromStdString(input.name) + QStringLiteral(" delay"));
  slider_->setRange(Studio::SoundActions::shortestDelayMs, Studio::SoundActions::longestDelayMs);
  slider_->setSingleStep(10);
  slider_->setPageStep(100);
  // A move to 47 sets 50, and refresh() then puts the slider itself on the delay stored.
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    rig_.soundPage().setDelay(source_, roundedDelay(value));
    refresh();
  });
  stack->addWidget(slider_);

  // For other kinds clap_ stays null, so callers of clapPanel() must check it.
  if (input.kind == Studio::SavedInput::Kind::sound) {
    clap_ = new ClapPanel(rig_, input, this);
    stack->addWidget(clap_, 0, Qt::AlignLeft);
  }
  observations_.follow(rig_.main(), [this] { refresh(); });
}

SoundDelayRow::~SoundDelayRow() { observations_.endAll(); }

// For example, 44 becomes 40, 45 becomes 50 and -45 becomes -50.
int SoundDelayRow::roundedDelay(double value) {
  return static_cast<int>(std::round(value / 10) * 10);
}

QString SoundDelayRow::words(int delayMs) {
  if (delayMs == 0) return QStringLiteral("No delay");
  return QString::number(delayMs) + QStringLiteral(" ms");
}

// A source without settings counts as having no delay.
int SoundDelayRow::delay() const {
  const auto settings = rig_.soundPage().settings(source_);
  return settings ? settings->delayMs : 0;
}

void SoundDelayRow::refresh() {
  const auto names = rig_.inputs().names();
  // A source missing from the names keeps the name last shown.
  if (const auto named = names.find(source_); named != names.end()) {
    name_->setText(QString::fromStdString(named->second));
  }
  const int now = delay();
  value_->setText(words(now));
  if (slider_->value() != now) {
    // Without the blocker, setValue would run the slider's handler, which sets the delay and calls
    // refresh() again.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(now);
  }
}

}  // namespace QovVovividir
