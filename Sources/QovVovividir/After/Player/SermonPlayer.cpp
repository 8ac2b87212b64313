/*
 * Loads a recording into the caller's player, keeps it muted while the session is live, and looks
 * on a background queue for where its sound begins. Showing the view runs `guardSound`, `open` and
 * `listen` in that order; hiding it pauses the player and calls off the look. An answer returns
 * over the main queue to `heard`, which keeps it only if its generation is still current. Changes
 * of the live state and the operator's unmute both end in `guardSound`.
 */
#include "QovVovividir/After/Player/SermonPlayer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Player/MuteRow.h"
#include "QovVovividir/After/Player/PlayerControls.h"
#include "QovVovividir/After/Player/PlayerScreen.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/ServiceSession.h"

namespace QovVovividir {

namespace {

// One queue for every look at a recording's sound: a silent recording is decoded whole, and
// one at a time is enough. Never ended: the app's end must not wait for a long file.
Platform::SerialQueue& listening() {
  static Platform::SerialQueue* const queue = new Platform::SerialQueue(
      "Tessary recording sound", Platform::QualityOfService::userInitiated);
  return *queue;
}

}  // namespace

// `file` has been moved from by the time the screen is built, so the screen gets `file_`. This
// needs `file_` and `from_` declared before `screen_`.
SermonPlayer::SermonPlayer(Studio::Rig& rig, Platform::MediaPlayer& player,
                           std::optional<std::filesystem::path> file, double duration, double from,
                           QWidget* parent)
    : QWidget(parent),
      player_(player),
      file_(std::move(file)),
      from_(from),
      screen_(new PlayerScreen(player, rig.main(), file_, from_)),
      muteRow_(new MuteRow([this] {
        unmuted_ = true;
        guardSound();
      })) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(screen_);
  column->addWidget(muteRow_);
  screen_->controls().setDuration(duration);
  observations_.follow(
      rig.main(), [this, &rig] { live_ = rig.session().isLive(); }, [this] { guardSound(); });
}

// Asks a look still running to end early; an answer already posted finds its QPointer null and is
// dropped.
SermonPlayer::~SermonPlayer() { stop_.request_stop(); }

void SermonPlayer::setRecording(std::optional<std::filesystem::path> file, double duration,
                                double from) {
  screen_->controls().setDuration(duration);
  screen_->still().setFrame(file, from);
  from_ = from;
  // With the same file the new opening time is only stored, and the player keeps its place until
  // the view is next shown.
  if (file == file_) return;
  file_ = std::move(file);
  // A hidden view can wait: `showEvent` opens the file and listens anyway.
  if (!isVisible()) return;
  open();
  listen();
}

void SermonPlayer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Muting comes before the file is loaded, so a live service does not hear its first moments.
  guardSound();
  open();
  listen();
}

void SermonPlayer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  player_.pause();
  stopListening();
}

// The file goes in before the seek, which would otherwise move the recording being replaced.
void SermonPlayer::open() {
  player_.replace(file_);
  // The player takes a time before 0, or one that is not a number, as 0.
  player_.seek(from_);
  screen_->controls().refresh();
}

// The stop request lets a running look end early, and the raised count makes `heard` refuse an
// answer already on its way: if look 3 is running, the count becomes 4 and a late answer marked 3
// is ignored.
void SermonPlayer::stopListening() {
  stop_.request_stop();
  ++generation_;
}

void SermonPlayer::listen() {
  stopListening();
  // The last answer and its warning are cleared first, so they do not stand over another
  // recording, or over none.
  sound_.reset();
  screen_->setSilenceNote(std::nullopt);
  if (!file_) return;
  const std::uint64_t generation = generation_;
  // A stop source cannot be reset once stopped, so each look gets a new one.
  stop_ = std::stop_source();
  listening().async(
      [file = *file_, stop = stop_.get_token(), generation, view = QPointer<SermonPlayer>(this)] {
        auto sound = Pellora::RecordingSound::start(file, stop);
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr || stop.stop_requested()) return;
        // The view is touched only on the main queue, where it may have gone meanwhile.
        QMetaObject::invokeMethod(
            application,
            [view, generation, sound] {
              if (view) view->heard(generation, sound);
            },
            Qt::QueuedConnection);
      });
}

void SermonPlayer::heard(std::uint64_t generation,
                         std::optional<Pellora::RecordingSound::Start> sound) {
  if (generation != generation_) return;
  sound_ = sound;
  const auto note = Pellora::RecordingSound::note(sound_);
  screen_->setSilenceNote(note ? std::optional(QString::fromStdString(*note)) : std::nullopt);
}

void SermonPlayer::guardSound() {
  // The player and the row follow the same `isMuted()`, so the row is offered just while the guard
  // holds the sound off.
  player_.setMuted(isMuted());
  muteRow_->setVisible(isMuted());
}

}  // namespace QovVovividir
