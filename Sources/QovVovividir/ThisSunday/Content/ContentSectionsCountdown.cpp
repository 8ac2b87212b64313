/*
 * Shows the time the countdown reaches zero, its design and the line of its Sunday check. An
 * edited time goes to the studio and comes back through read_. Two separate facts steer what is
 * visible: the time and design button follow the countdown itself, while the line and the note
 * follow its check.
 */
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Content/ClockTimeEdit.h"
#include "QovVovividir/ThisSunday/Content/ContentSection.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int lineSpacing = 12;

}  // namespace

ContentSection* ContentSections::makeCountdown() {
  countdown_ = new ContentSection(QStringLiteral("Countdown"), "timer", this);
  // The clock time the operator sets, in every part with a countdown.
  time_ = new ClockTimeEdit(
      [this](ClockTime time) { rig_.sunday().setCountdown(time.hour, time.minute); }, countdown_);
  time_->setObjectName(QStringLiteral("sunday.countdown.time"));
  time_->setAccessibleName(QStringLiteral("Countdown reaches zero at"));
  design_ = makeButton("Change design", "sunday.countdown.design", countdown_);
  countdown_->buttons().addWidget(time_, 0, Qt::AlignLeading);
  countdown_->buttons().addWidget(design_, 0, Qt::AlignLeading);
  QObject::connect(design_, &QAbstractButton::clicked, this,
                   [this] { model_.choosingCountdown.set(true); });

  noCountdown_ = note(QStringLiteral("No part shows a countdown."), countdown_);
  // Title, sentence and button share this one widget, so presentCountdown can show or hide them
  // together.
  line_ = new QWidget(countdown_);
  lineTitle_ = new OneLineText(QString(), Theme::controlTitle(), Theme::text(), 1, line_);
  lineTitle_->setObjectName(QStringLiteral("sunday.countdown.title"));
  lineSentence_ = note(QString(), line_);
  lineSentence_->setObjectName(QStringLiteral("sunday.countdown.sentence"));
  lineSentence_->setWordWrap(true);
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
  const bool shown = read_.countdown.has_value();
  countdown_->setState(shown ? QStringLiteral("On") : QStringLiteral("Not in any part"));
  time_->setVisible(shown);
  // The designs come from the workspace, so without one there is nothing to choose from.
  design_->setVisible(shown && read_.hasWorkspace);
  // Set even while the field is hidden, so it has the right time once it appears.
  time_->setClock(read_.time);

  const std::optional<Studio::SundayCheck>& check = read_.countdownCheck;
  noCountdown_->setVisible(!check);
  line_->setVisible(check.has_value());
  // The hidden line keeps its former texts, which are all set again before it is next of use.
  if (!check) return;
  lineTitle_->setText(QString::fromStdString(check->title));
  // A sentence "It ends at 10:00." with the design "Plain" reads "It ends at 10:00. Design:
  // Plain."
  lineSentence_->setText(
      QString::fromStdString(check->sentence + " Design: " + read_.designName + "."));
  // The action is optional and of several kinds; its presence is tested before its kind. The
  // button appears only for the one kind that its click carries out.
  const bool toStart =
      check->action &&
      std::holds_alternative<Studio::SundayCheck::Action::CountdownToStart>(check->action->value);
  toStart_->setText(QString::fromStdString(check->actionTitle));
  toStart_->setVisible(toStart);
}

}  // namespace QovVovividir
