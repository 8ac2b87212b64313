/*
 * Ties a play button, a scrub bar and a time label to one media player. `refresh` reads the
 * player's time and rate and passes them to the three children; it runs from the timer, after a
 * press and when the length changes. A drag on the scrub bar goes the other way, straight to the
 * player's `seek`, and the bar shows the result at a later refresh.
 */
#include "QovVovividir/After/Player/PlayerControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "Pellora/TrimRange.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Player/PlayButton.h"
#include "QovVovividir/After/Player/ScrubBar.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"

namespace QovVovividir {

namespace {

constexpr int barHeight = 44;
constexpr double refreshInterval = 0.25;

// NaN, infinity and negative times become 0, so the scrub bar and the clock text get finite
// numbers: 12.5 stays 12.5, -3 gives 0.
double shownSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

PlayerControls::PlayerControls(Platform::MediaPlayer& player, Platform::MainQueue& main,
                               QWidget* parent)
    : QWidget(parent),
      player_(player),
      play_(new PlayButton(this)),
      scrub_(new ScrubBar([this](double seconds) { player_.seek(seconds); }, this)),
      time_(new QLabel(this)) {
  setFixedHeight(barHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 0, 14, 0);
  row->setSpacing(12);
  row->addWidget(play_, 0, Qt::AlignVCenter);
  row->addWidget(scrub_, 1);
  row->addWidget(time_, 0, Qt::AlignVCenter);
  time_->setTextFormat(Qt::PlainText);
  time_->setFont(Theme::font(12, Theme::Weight::regular));
  QPalette palette = time_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  time_->setPalette(palette);
  connect(play_, &QAbstractButton::clicked, this, [this] { toggle(); });
  new ShownTimer(*this, main, refreshInterval, [this] { refresh(); });
  // Fills the button, bar and label without waiting for the timer; the length is still 0 until
  // `setDuration`.
  refresh();
}

void PlayerControls::setDuration(double seconds) {
  duration_ = shownSeconds(seconds);
  refresh();
}

QString PlayerControls::timeText(double seconds, double duration) {
  return QString::fromStdString(Pellora::TrimRange::clock(shownSeconds(seconds)) + " / " +
                                Pellora::TrimRange::clock(shownSeconds(duration)));
}

void PlayerControls::refresh() {
  const double seconds = shownSeconds(player_.currentTime());
  // The rate alone decides the symbol, so a pause made elsewhere, as when SermonPlayer is hidden,
  // shows here too.
  play_->showPlaying(player_.rate() != 0);
  scrub_->show(seconds, duration_);
  time_->setText(timeText(seconds, duration_));
}

void PlayerControls::toggle() {
  if (player_.rate() != 0) {
    player_.pause();
  } else {
    player_.play();
  }
  // Reads the player at once; otherwise the symbol could lag by up to a quarter of a second.
  refresh();
}

void PlayerControls::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient fade(0, 0, 0, height());
  fade.setColorAt(0, QColor(0, 0, 0, 0));
  // Alpha 191 of 255 is about three quarters black at the bottom edge.
  fade.setColorAt(1, QColor(0, 0, 0, 191));
  painter.fillRect(rect(), fade);
}

}  // namespace QovVovividir
