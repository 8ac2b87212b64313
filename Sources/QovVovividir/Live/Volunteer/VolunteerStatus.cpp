/*
 * Writes the state of the service into two labels. One method, present(), does all of it, and it
 * has two callers: the observation, for changes in the studio, and the repeating timer, for the
 * passing of time. It reads the session afresh on each call and keeps nothing between calls except
 * what the labels hold, so an extra call does no harm.
 */
#include "QovVovividir/Live/Volunteer/VolunteerStatus.h"

#include <QHBoxLayout>
#include <QLabel>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/ClockLabel.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

constexpr double tickEvery = 1;  // seconds

void colour(QLabel& label, const QColor& colour) {
  // Changes a copy of the label's palette and sets it back, so the other colour roles stay as they
  // were.
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, colour);
  label.setPalette(colours);
}

}  // namespace

VolunteerStatus::VolunteerStatus(Platform::MainQueue& main, Studio::Rig& rig, Clock now,
                                 QWidget* parent)
    : QWidget(parent), rig_(rig), now_(std::move(now)) {
  setObjectName(QStringLiteral("volunteer.status"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  first_ = new ClockLabel(QString(), this);
  first_->setObjectName(QStringLiteral("volunteer.status.time"));
  first_->setFont(Theme::timer());
  second_ = new QLabel(this);
  second_->setObjectName(QStringLiteral("volunteer.status.recording"));
  second_->setTextFormat(Qt::PlainText);
  second_->setFont(Theme::body());
  colour(*second_, Theme::secondaryText());
  row->addWidget(first_, 0, Qt::AlignVCenter);
  row->addWidget(second_, 0, Qt::AlignVCenter);
  row->addStretch(1);

  observations_.follow(main, [this] { present(); });
  ticks_ = main.repeating(tickEvery, [this] { present(); });
}

QString VolunteerStatus::first() const { return first_->text(); }

// Asks whether the label itself was hidden, not whether it is on screen, so the text is still
// reported while the window is closed or covered.
QString VolunteerStatus::second() const { return second_->isHidden() ? QString() : second_->text(); }

void VolunteerStatus::present() {
  const Studio::ServiceSession& session = rig_.session();
  const std::optional<double> seconds = session.liveSeconds(now_());
  // Tests for a missing value, not for zero: a service that has just begun, at 0 seconds, already
  // shows as live.
  if (!seconds) {
    first_->setText(QStringLiteral("Not live"));
    colour(*first_, Theme::secondaryText());
    second_->hide();
    return;
  }
  first_->setText(QStringLiteral("LIVE ") + QString::fromStdString(LiveModel::clock(*seconds)));
  colour(*first_, Theme::red());
  second_->setText(session.isRecording() ? QStringLiteral("· Recording")
                                         : QStringLiteral("· Not recording"));
  second_->show();
}

}  // namespace QovVovividir
