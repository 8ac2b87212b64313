/*
 * Builds the countdown section and refreshes it from the last state read. makeCountdown creates
 * and wires the widgets, and presentCountdown uses them unchecked, so it may run only after that.
 * Edits travel the other way: the time field and the start button call the rig's Sunday actions,
 * while the design button just sets a flag on the model.
 */
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "QovVovividir/Components/OneLineText.h"
#include "QovVovividir/Components/QovButton.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Prepare/ContentSection.h"
#include "QovVovividir/Prepare/ContentSections.h"
#include "QovVovividir/Prepare/ThisSundayModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int lineSpacing = 12;

// The user's short time of day without its seconds.
QString hourAndMinute() {
  // The longer pattern has to go first: removing ":s" from "h:mm:ss AP" would leave a stray "s",
  // while removing ":ss" gives "h:mm AP". A format without seconds passes unchanged.
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  format.remove(QStringLiteral(":ss")).remove(QStringLiteral(":s"));
  return format;
}

}  // namespace

ContentSection* ContentSections::makeCountdown() {
  countdown_ = new ContentSection(QStringLiteral("Countdown"), "timer", this);
  time_ = new QTimeEdit(countdown_);
  time_->setObjectName(QStringLiteral("sunday.countdown.time"));
  time_->setDisplayFormat(hourAndMinute());
  time_->setAccessibleName(QStringLiteral("Countdown reaches zero at"));
  design_ = makeButton("Change design", "sunday.countdown.design", countdown_);
  countdown_->buttons().addWidget(time_, 0, Qt::AlignLeading);
  countdown_->buttons().addWidget(design_, 0, Qt::AlignLeading);
  // timeChanged also fires when code sets the time, so a refresh has to block the signal or it
  // would send the value it has just read back to the rig as an edit.
  QObject::connect(time_, &QTimeEdit::timeChanged, this,
                   [this](const QTime& time) { timeEdited(time); });
  QObject::connect(design_, &QAbstractButton::clicked, this,
                   [this] { model_.choosingCountdown.set(true); });

  noCountdown_ = note(QStringLiteral("No part shows a countdown."), countdown_);
  line_ = new QWidget(countdown_);
  lineTitle_ = new OneLineText(QString(), Theme::controlTitle(), Theme::text(), 1, line_);
  lineTitle_->setObjectName(QStringLiteral("sunday.countdown.title"));
  lineSentence_ = note(QString(), line_);
  lineSentence_->setObjectName(QStringLiteral("sunday.countdown.sentence"));
  lineSentence_->setWordWrap(true);
  // Made without a title; presentCountdown takes the title from the check.
  toStart_ = makeButton("", "sunday.countdown.start", line_);
  QObject::connect(toStart_, &QAbstractButton::clicked, this,
                   [this] { rig_.sunday().countdownToStart(); });
  auto* row = new QHBoxLayout(line_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(lineSpacing);
  row->addWidget(lineTitle_, 0, Qt::AlignVCenter);
  row->addWidget(lineSentence_, 1, Qt::AlignVCenter);
  row->addWidget(toStart_, 0, Qt::AlignVCenter);
  countdown_->content().addWidget(noCountdown_);
  countdown_->content().addWidget(line_);
  return countdown_;
}

void ContentSections::presentCountdown() {
  // Two separate values steer this section: the countdown decides the state word, the time field
  // and the design button, and the check decides which of the two rows below is seen.
  const bool shown = read_.countdown.has_value();
  countdown_->setState(shown ? QStringLiteral("On") : QStringLiteral("Not in any part"));
  time_->setVisible(shown);
  design_->setVisible(shown && read_.hasWorkspace);
  const QTime time(read_.time.hour, read_.time.minute);
  // An equal time is not set again, so a refresh leaves the field alone when nothing has moved.
  if (time_->time() != time) {
    // What the studio holds is not the operator's edit.
    const QSignalBlocker quiet(time_);
    time_->setTime(time);
  }

  const std::optional<Studio::SundayCheck>& check = read_.countdownCheck;
  noCountdown_->setVisible(!check);
  line_->setVisible(check.has_value());
  // Nothing below may run without a check, as it is dereferenced from here on. The old texts stay
  // in the hidden line.
  if (!check) return;
  lineTitle_->setText(QString::fromStdString(check->title));
  lineSentence_->setText(
      QString::fromStdString(check->sentence + " Design: " + read_.designName + "."));
  // The action is optional, so it is tested before its variant is looked into. The button can do
  // only this one thing; for another action, or none, it stays hidden even though its title is
  // set.
  const bool toStart =
      check->action &&
      std::holds_alternative<Studio::SundayCheck::Action::CountdownToStart>(check->action->value);
  toStart_->setText(QString::fromStdString(check->actionTitle));
  toStart_->setVisible(toStart);
}

// The clock time the operator set, in every part with a countdown.
void ContentSections::timeEdited(const QTime& time) {
  // QTime answers -1 for the hour and minute of an invalid time, so such a time is sent on as
  // 10:00.
  rig_.sunday().setCountdown(time.isValid() ? time.hour() : 10, time.isValid() ? time.minute() : 0);
}

}  // namespace QovVovividir
