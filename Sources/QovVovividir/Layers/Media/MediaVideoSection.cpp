/*
 * Works a video's transport and shows its position. Play, Pause and From the start go to the
 * studio and are followed by `refresh`. The slider has two ways in: a drag collects its position
 * in `scrub_` and seeks on release, while a key step or a click in the groove seeks at once.
 * `refresh` writes the slider from the studio's playback, but not while the thumb is held down.
 * Looping and the file belong to the saved input, so they work without a running video.
 */
#include "QovVovividir/Layers/Media/MediaVideoSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Media/MediaClock.h"
#include "QovVovividir/Layers/Media/MediaHeading.h"
#include "QovVovividir/Layers/Media/MediaPieces.h"
#include "QovVovividir/Layers/Media/MediaSaid.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// Seconds as slider steps; what is not a number or below nothing is the start, and a time
// longer than the slider can count is its end.
int steps(double seconds) {
  // 83.25 seconds becomes step 83250.
  const double scaled = seconds * MediaVideoSection::perSecond;
  // Written as a negation so that not a number, which fails every comparison, lands here too.
  if (!(scaled > 0)) return 0;
  // Tested before rounding, so that the value always fits an int.
  if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(std::lround(scaled));
}

}  // namespace

MediaVideoSection::MediaVideoSection(Studio::Rig& rig, StreamBase::SourceID source, bool live,
                                     MediaSaid& said, QWidget* parent)
    : MediaSection(parent), rig_(rig), source_(std::move(source)), live_(live), said_(said) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  heading_ = new MediaHeading(QStringLiteral("VIDEO"), this);
  column->addWidget(heading_);
  idle_ = MediaPieces::idleLine(this);
  column->addWidget(idle_);
  held_ = MediaPieces::heldLine(this);
  column->addWidget(held_);

  controls_ = new QWidget(this);
  auto* group = new QVBoxLayout(controls_);
  group->setContentsMargins(0, 0, 0, 0);
  group->setSpacing(8);
  auto* transport = new QHBoxLayout;
  transport->setSpacing(8);
  play_ = MediaPieces::control("Play", "play.fill", "layers.selected.video.play", controls_);
  pause_ = MediaPieces::control("Pause", "pause.fill", "layers.selected.video.pause", controls_);
  auto* restart = MediaPieces::control("From the start", "backward.end.fill",
                                       "layers.selected.video.restart", controls_);
  connect(play_, &QovButton::clicked, this, [this] {
    rig_.inputs().play(source_);
    refresh();
  });
  connect(pause_, &QovButton::clicked, this, [this] {
    rig_.inputs().pause(source_);
    refresh();
  });
  connect(restart, &QovButton::clicked, this, [this] {
    rig_.inputs().seek(source_, 0);
    refresh();
  });
  transport->addWidget(play_);
  transport->addWidget(pause_);
  transport->addWidget(restart);
  group->addLayout(transport);

  slider_ = new QSlider(Qt::Horizontal, controls_);
  slider_->setObjectName(QStringLiteral("layers.selected.video.scrub"));
  slider_->setAccessibleName(QStringLiteral("Position"));
  slider_->setSingleStep(steps(1));
  slider_->setPageStep(steps(10));
  // A drag only notes the position; seeking on each movement would send the video a stream of
  // jumps.
  connect(slider_, &QSlider::sliderMoved, this,
          [this](int value) { scrub_ = value / perSecond; });
  connect(slider_, &QSlider::sliderReleased, this, [this] { released(); });
  connect(slider_, &QSlider::actionTriggered, this, [this](int action) { stepped(action); });
  group->addWidget(slider_);
  left_ = MediaPieces::smallLine(Theme::secondaryText(), "layers.selected.video.left", controls_);
  group->addWidget(left_);
  column->addWidget(controls_);

  // The switch and the file button stand outside `controls_`, so holding or hiding the transport
  // leaves them alone.
  loop_ = new SwitchToggle(QStringLiteral("Play again at the end"), true,
                           SwitchToggle::Size::regular, this);
  loop_->setObjectName(QStringLiteral("layers.selected.video.loop"));
  // The re-read sets the switch to what was saved, so a refused change flips it back while the
  // result line says why.
  connect(loop_, &SwitchToggle::clicked, this, [this](bool on) {
    said_.result(rig_.inputs().setLoops(source_, on));
    refresh();
  });
  column->addWidget(loop_, 0, Qt::AlignLeft);
  column->addWidget(
      MediaPieces::changeFile(rig_, source_, {QStringLiteral("video/*")}, said_, this));
  refresh();
}

// Pressing and letting go without moving leaves `scrub_` empty and seeks nowhere. The value is
// taken out before the seek, so a later re-read follows the playback again.
void MediaVideoSection::released() {
  if (!scrub_) return;
  const double to = *scrub_;
  scrub_.reset();
  rig_.inputs().seek(source_, to);
}

// A step of the keyboard or a click beside the thumb ends as it begins: it seeks at once.
void MediaVideoSection::stepped(int action) {
  // `SliderMove` is what a drag reports, and that is left to `released`.
  if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove) return;
  if (slider_->isSliderDown()) return;
  // Qt sends this signal when `sliderPosition` has already moved but `value` has not, so `value`
  // would seek to the old place.
  rig_.inputs().seek(source_, slider_->sliderPosition() / perSecond);
}

void MediaVideoSection::refresh() {
  const Studio::InputActions& inputs = rig_.inputs();
  const Studio::SavedInput* saved = MediaPieces::savedInput(inputs, source_);
  // Read before the early return, so the switch is right for an idle video too. No saved input or
  // no setting reads as off.
  loop_->setOn(saved != nullptr && saved->loops.value_or(false));
  const std::optional<Studio::Playback> playback = inputs.playback(source_);
  idle_->setVisible(!playback);
  controls_->setVisible(playback.has_value());
  if (!playback) {
    heading_->set(std::nullopt, false);
    held_->hide();
    return;
  }
  const bool onAir = inputs.isOnAir(source_);
  const bool held = onAir && !live_;
  heading_->set(MediaPieces::onAirNote(onAir, live_), onAir);
  held_->setVisible(held);
  controls_->setEnabled(!held);
  // Only one of the two shows at a time, depending on whether the video is playing.
  play_->setVisible(!playback->playing);
  pause_->setVisible(playback->playing);
  if (!slider_->isSliderDown()) {
    // These moves come from code, so the slider's signals are blocked while they are made.
    const QSignalBlocker quiet(slider_);
    // The range goes first, because `setValue` clamps to it: with a range of 0 to 100, position
    // 5000 would end at 100. A duration of 0 still gets 100 steps, so the slider never has an
    // empty range.
    slider_->setRange(0, std::max(steps(playback->duration), steps(0.1)));
    slider_->setValue(steps(scrub_.value_or(playback->position)));
  }
  const QString left =
      clock(playback->left()) + QStringLiteral(" left of ") + clock(playback->duration);
  // The text is compared first, so the label is left alone while the clock reads the same.
  if (left_->text() != left) left_->setText(left);
}

}  // namespace QovVovividir
