/*
 * Builds one prompt's row and keeps the owner's values apart from the person's changes. The
 * constructor connects the switch and the optional stepper to the owner's callbacks; present sets
 * the same controls with their signals blocked, so only a change made by hand reaches the owner.
 */
#include "QovVovividir/ThisSunday/Ready/AutomaticRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr int leastHeight = 36;

}  // namespace

AutomaticRow::AutomaticRow(const QString& title, const char* identifier,
                           std::function<void(bool)> switched, std::optional<Minutes> minutes,
                           QWidget* parent)
    : QWidget(parent),
      when_(sheetText(smallText(), Theme::secondaryText(), this)),
      switch_(new QCheckBox(this)) {
  setMinimumHeight(leastHeight);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(new OneLineText(title, Theme::controlTitle(), Theme::text(), 1, this));
  when_->setWordWrap(true);
  words->addWidget(when_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addLayout(words, 1);
  if (minutes) {
    minutes_ = new QSpinBox(this);
    minutes_->setObjectName(QString::fromUtf8(minutes->identifier));
    minutes_->setRange(minutes->least, minutes->most);
    minutes_->setSingleStep(minutes->step);
    minutes_->setSuffix(QString::fromUtf8(minutes->after));
    minutes_->setFont(Theme::body());
    // The number moves only by its arrows and keys, so it stays on the stepper's steps.
    if (auto* typed = minutes_->findChild<QLineEdit*>()) typed->setReadOnly(true);
    // Connected after the range is set: setRange lifts the value from 0 to the least allowed, and
    // an earlier connection would report that as the person's choice.
    QObject::connect(minutes_, &QSpinBox::valueChanged, this,
                     [changed = std::move(minutes->changed)](int value) { changed(value); });
    row->addWidget(minutes_);
  }
  switch_->setObjectName(QString::fromUtf8(identifier));
  switch_->setAccessibleName(title);
  QObject::connect(switch_, &QCheckBox::toggled, this, std::move(switched));
  row->addWidget(switch_);
}

void AutomaticRow::present(const std::optional<std::string>& when, bool on, std::int64_t minutes) {
  when_->setText(QString::fromStdString(when.value_or(noTime)));
  // Without a time the switch shows off even if the plan says on. Were toggled to fire here, that
  // off would be written into the plan and the person's choice lost.
  const QSignalBlocker quiet(switch_);
  switch_->setEnabled(when.has_value());
  switch_->setChecked(when.has_value() && on);
  if (minutes_ != nullptr) {
    const QSignalBlocker still(minutes_);
    // Clamped while still 64 bits wide, so a huge number cannot wrap in the cast to int. In a
    // range of 15 to 115, a value of 5 shows as 15.
    minutes_->setValue(static_cast<int>(
        std::clamp<std::int64_t>(minutes, minutes_->minimum(), minutes_->maximum())));
  }
}

}  // namespace QovVovividir
