/*
 * Lets the operator set the clock time at which a countdown ends. `countdown_` is a copy of what
 * the layers hold: the observation refreshes it and `present` shows it, while a time picked by
 * hand goes through `choose` to the layers and is then read back. Signals are blocked while the
 * field is filled by code, which keeps these two directions from feeding each other. The design
 * sheet is separate and exists only while it is open.
 */
#include "QovVovividir/Layers/Countdowns/CountdownControls.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>
#include <variant>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Layers/Countdowns/CountdownPicker.h"
#include "Studio/Layers/PlacingLayers.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

using SceneCore::CountdownEnd;

// The clock time of a countdown that is shown when nothing else says when it ends.
constexpr int defaultHour = 10;
constexpr int defaultMinute = 0;

QLabel* note(const QColor& colour, QWidget* parent) {
  QLabel* label = sheetText(Theme::font(12, Theme::Weight::regular), colour, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

CountdownControls::CountdownControls(Studio::Rig& rig, Studio::PlacingLayers& layers, bool onAir,
                                     std::shared_ptr<Studio::CountdownShelf> shelf,
                                     QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      layers_(layers),
      shelf_(std::move(shelf)),
      time_(new QTimeEdit(this)),
      counts_(note(Theme::tertiaryText(), this)),
      nextTake_(note(Theme::amber(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new SectionTitle(QStringLiteral("COUNTDOWN")), 0, Qt::AlignLeft);

  QLabel* label = sheetText(Theme::body(), Theme::secondaryText(), this);
  label->setText(QStringLiteral("Reaches zero at"));
  label->setBuddy(time_);
  time_->setObjectName(QString::fromUtf8(timeId));
  time_->setAccessibleName(label->text());
  time_->setDisplayFormat(QStringLiteral("HH:mm"));
  time_->setFont(Theme::body());
  QPalette palette = time_->palette();
  palette.setColor(QPalette::Text, Theme::secondaryText());
  palette.setColor(QPalette::Base, Theme::control());
  time_->setPalette(palette);
  // A typed time is taken when it is finished (Return or leaving the field), not at every
  // digit: "1" on the way to "10:15" is no time the operator meant.
  time_->setKeyboardTracking(false);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(label);
  row->addStretch(1);
  row->addWidget(time_);
  column->addLayout(row);

  column->addWidget(counts_);
  nextTake_->setObjectName(QString::fromUtf8(nextTakeId));
  nextTake_->setText(QStringLiteral("On air now: a new time shows at the next Take."));
  column->addWidget(nextTake_);
  setOnAir(onAir);

  // Without a shelf there is no button, and as the button is the only way to `openPicker`, that
  // method can count on a shelf.
  if (shelf_) {
    auto* design =
        new QovButton("Change design", {QovButtonStyle::Kind::secondary, 28, true}, this);
    design->setObjectName(QString::fromUtf8(designId));
    design->setToolTip(QStringLiteral("Every part's countdown takes the design"));
    connect(design, &QAbstractButton::clicked, this, [this] { openPicker(); });
    column->addWidget(design);
  }

  connect(time_, &QTimeEdit::timeChanged, this, [this](const QTime& time) { choose(time); });
  // The first function reads the countdown into the copy, the second shows that copy.
  observations_.follow(
      rig_.main(), [this] { countdown_ = layers_.countdown(); }, [this] { present(); });
}

void CountdownControls::setOnAir(bool onAir) { nextTake_->setVisible(onAir); }

QTime CountdownControls::shownTime(const std::optional<SceneCore::Countdown>& countdown) {
  // No countdown, and one that does not end at a clock time, both show as 10:00. This is only a
  // display value and is not written to the layers.
  if (!countdown) return {defaultHour, defaultMinute};
  const auto* at = std::get_if<CountdownEnd::At>(&countdown->ends.value);
  if (at == nullptr) return {defaultHour, defaultMinute};
  // Hours run from 0 to 23 and minutes from 0 to 59. An end at 24:00 would make an invalid
  // `QTime`, so the current hour and minute stand in for it.
  if (at->hour < 0 || at->hour > 23 || at->minute < 0 || at->minute > 59) {
    const QTime now = QTime::currentTime();
    return {now.hour(), now.minute()};
  }
  return {static_cast<int>(at->hour), static_cast<int>(at->minute)};
}

void CountdownControls::present() {
  const QTime shown = shownTime(countdown_);
  if (time_->time() != shown) {
    // Without the blocker `setTime` would emit `timeChanged` and so call `choose`. A countdown of
    // 5 minutes from being shown, displayed as 10:00, would then be overwritten by an end at 10:00
    // merely by being presented.
    const QSignalBlocker quiet(time_);
    time_->setTime(shown);
  }
  // Set only for a countdown that runs for a length of time; it is null for a clock time and for
  // no countdown. A length of 90 seconds reads as 1 minute.
  const auto* after =
      countdown_ ? std::get_if<CountdownEnd::After>(&countdown_->ends.value) : nullptr;
  counts_->setVisible(after != nullptr);
  if (after != nullptr) {
    // Whole minutes, rounded toward zero.
    counts_->setText(QString::asprintf("Now it counts %lld minutes from when it is shown.",
                                       static_cast<long long>(after->seconds / 60)));
  }
}

void CountdownControls::choose(const QTime& time) {
  // An invalid time is taken as 10:00, the same time that is shown when there is no clock time.
  const CountdownEnd end = time.isValid() ? CountdownEnd::at(time.hour(), time.minute())
                                          : CountdownEnd::at(defaultHour, defaultMinute);
  // Choosing the end already held writes nothing. Where there is no countdown yet, any time is
  // written, 10:00 included.
  if (countdown_ && countdown_->ends == end) return;
  layers_.setCountdown(end);
  // A refused time springs back to the one the stack keeps.
  countdown_ = layers_.countdown();
  present();
}

void CountdownControls::openPicker() {
  // A non-null `picker_` means that the sheet is open, so a second click does not stack another on
  // top.
  if (picker_ != nullptr) return;
  // The sheet is this view's child, so it never outlives it; it goes once it closes.
  picker_ = makeCountdownPicker(rig_, shelf_, [this] {
    // The first call clears the pointer, so a repeated one does nothing.
    if (picker_ == nullptr) return;
    // The callback can run from within the dialog's own code, so deletion waits for the event
    // loop. Clearing the pointer at once lets the sheet be opened again.
    picker_->deleteLater();
    picker_ = nullptr;
  }, this);
  // Returns at once; the sheet's end is learned only through the callback above.
  picker_->open();
}

}  // namespace QovVovividir
