/*
 * Builds all the marks once and afterwards only shows, hides and rewords them. setState is the
 * single way in: the two optionals and the flag decide which marks are visible, and nothing is
 * remembered here between calls except what the labels hold.
 */
#include "QovVovividir/Live/Toolbar/OnAirGroup.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/ClockLabel.h"
#include "QovVovividir/Live/Toolbar/LivePill.h"
#include "QovVovividir/Live/Window/LiveModel.h"

namespace QovVovividir {

OnAirGroup::OnAirGroup(QWidget* parent)
    : QWidget(parent),
      mark_(new QWidget),
      notLive_(new Badge(QStringLiteral("Not live"), Theme::control(), Theme::text())),
      pill_(new LivePill),
      musicBreak_(new Badge(QStringLiteral("MUSIC BREAK"), Theme::red(), Theme::onRed())),
      recording_(new ClockLabel(QStringLiteral("Not recording"))) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);

  // "Not live" and the pill share one wrapper, so the object name and the accessible name stay on
  // the same widget whichever of them shows.
  mark_->setObjectName(QStringLiteral("toolbar.onair"));
  auto* marks = new QHBoxLayout(mark_);
  marks->setContentsMargins(0, 0, 0, 0);
  marks->setSpacing(0);
  marks->addWidget(notLive_, 0, Qt::AlignVCenter);
  marks->addWidget(pill_, 0, Qt::AlignVCenter);
  row->addWidget(mark_, 0, Qt::AlignVCenter);

  musicBreak_->setObjectName(QStringLiteral("toolbar.musicbreak"));
  row->addWidget(musicBreak_, 0, Qt::AlignVCenter);

  recording_->setFont(Theme::body());
  row->addWidget(recording_, 0, Qt::AlignVCenter);
  // Starts idle, so the pill, the break badge and "Not live" never appear together before the
  // first real state arrives.
  setState(std::nullopt, false, std::nullopt);
}

void OnAirGroup::setState(std::optional<double> live, bool musicBreak,
                          std::optional<double> recorded) {
  // Set before the accessible name is taken from the pill below, or the name would lag one count
  // behind. Presence is what is tested, so a run of 0 seconds already counts as live.
  if (live) pill_->setSeconds(*live);
  notLive_->setVisible(!live);
  pill_->setVisible(live.has_value());
  mark_->setAccessibleName(live ? pill_->text() : notLive_->text());
  musicBreak_->setVisible(musicBreak);

  recording_->setText(recorded ? QStringLiteral("REC ") +
                                     QString::fromStdString(LiveModel::clock(*recorded))
                               : QStringLiteral("Not recording"));
  QPalette colours = recording_->palette();
  colours.setColor(QPalette::WindowText, recorded ? Theme::text() : Theme::secondaryText());
  recording_->setPalette(colours);
}

}  // namespace QovVovividir
