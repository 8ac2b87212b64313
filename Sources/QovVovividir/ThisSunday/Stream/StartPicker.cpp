#include "QovVovividir/ThisSunday/Stream/StartPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Content/ClockTimeEdit.h"
#include "QovVovividir/ThisSunday/Content/CountdownClock.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int weekdayWidth = 140;
constexpr int spacing = 8;

// The plan counts weekdays from Sunday = 1, Qt from Monday = 1: the one place they meet.
int qtDayOfWeek(int weekday) { return weekday == 1 ? 7 : weekday - 1; }

}  // namespace

StartPicker::StartPicker(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  weekday_ = new QComboBox(this);
  weekday_->setObjectName(QStringLiteral("sunday.weekday"));
  weekday_->setAccessibleName(QStringLiteral("Weekday"));
  weekday_->setFixedWidth(weekdayWidth);
  // Sunday first whatever day the locale's weeks begin with, each entry tagged with its number.
  const QLocale locale;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    weekday_->addItem(locale.dayName(qtDayOfWeek(weekday), QLocale::LongFormat), weekday);
  }
  time_ = new ClockTimeEdit([this](ClockTime time) { timeEdited(time); }, this);
  time_->setObjectName(QStringLiteral("sunday.time"));
  time_->setAccessibleName(QStringLiteral("Time"));
  notSet_ = sheetText(smallText(), Theme::amber(), this);
  notSet_->setText(QString::fromUtf8(notSetYet));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(weekday_, 0, Qt::AlignVCenter);
  row->addWidget(time_, 0, Qt::AlignVCenter);
  row->addWidget(notSet_, 0, Qt::AlignVCenter);
  row->addStretch(1);

  // Only the person's choices are written: what the plan says is shown with the signals held.
  QObject::connect(weekday_, &QComboBox::activated, this,
                   [this](int index) { chooseWeekday(weekday_->itemData(index).toInt()); });
  observations_.follow(
      rig_.main(), [this] { start_ = rig_.sunday().plan().start; }, [this] { present(); });
}

StartPicker::~StartPicker() { observations_.endAll(); }

void StartPicker::present() {
  const Studio::SundayPlan::Start shown = start_.value_or(defaultStart);
  const int index = weekday_->findData(static_cast<int>(shown.weekday));
  if (weekday_->currentIndex() != index) {
    const QSignalBlocker quiet(weekday_);
    weekday_->setCurrentIndex(index);
  }
  // The time as it stands today on the person's calendar: a time the day skips shows as the end
  // of the gap.
  time_->setClock(countdownTime(std::nullopt, shown, rig_.sunday().calendar(), model_.now()));
  notSet_->setVisible(!start_);
}

void StartPicker::chooseWeekday(int weekday) {
  rig_.sunday().edit([weekday](Studio::SundayPlan& plan) {
    Studio::SundayPlan::Start start = plan.start.value_or(defaultStart);
    start.weekday = weekday;
    plan.start = start;
  });
}

void StartPicker::timeEdited(ClockTime time) {
  rig_.sunday().edit([time](Studio::SundayPlan& plan) {
    Studio::SundayPlan::Start start = plan.start.value_or(defaultStart);
    start.hour = time.hour;
    start.minute = time.minute;
    plan.start = start;
  });
}

}  // namespace QovVovividir
