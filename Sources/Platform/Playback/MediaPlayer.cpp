/*
 * Plays a file by splitting the work between the caller, who changes the state under `mutex_` and
 * returns, and tasks on `queue_`, which open, decode and run the sound with that lock released. A
 * task carries the item or run number it was queued under and compares it again after taking the
 * lock, so a newer call outdates it without waiting for it. `open` leads to `seekNow` or
 * `startPlaying`, which starts the clock and enters `pace`; that queues itself again until the run
 * changes or the media ends.
 */
#include "Platform/Playback/MediaPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Playback/PlayerItem.h"
#include "Platform/Playback/PlayerSound.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

namespace {

// The longest the pacing sleeps, so that the sound is read on in time even between pictures far
// apart.
constexpr double longestPace = 0.1;

double hostSeconds() { return HostClock::now().seconds(); }

// The time asked for, as an exact time of timescale 600: 0 for NaN or below, `latestTime` at
// most.
double seekTime(double seconds) {
  if (!(seconds > 0)) return 0;
  // 1.234 s is 740.4 ticks, rounded to 740, so 1.2333 s is sought. Infinity passes the rounding
  // and is held here.
  return std::min(std::round(seconds * 600) / 600, MediaPlayer::latestTime);
}

}  // namespace

MediaPlayer::MediaPlayer(Options options)
    : sound_(std::make_unique<PlayerSound>(std::move(options.soundServer), clock_)),
      queue_("Tessary player", QualityOfService::userInitiated) {}

MediaPlayer::~MediaPlayer() {
  {
    const std::lock_guard held(mutex_);
    ++item_;
    ++run_;
  }
  // This waits for a callback in progress, which may itself be waiting for `mutex_` in
  // `picture()`, so that lock has to be released first.
  onPicture(nullptr);
  // The queue ends first: what is still queued finds itself outdated and returns.
}

void MediaPlayer::replace(const std::optional<std::filesystem::path>& file) {
  const std::lock_guard held(mutex_);
  const std::uint64_t item = ++item_;
  // `opened_` belongs to the player's thread and is still the old file until `open` runs;
  // `openedItem_` no longer matching `item_` keeps it from being played meanwhile.
  ++run_;
  hasItem_ = file.has_value();
  length_.reset();
  pendingSeek_.reset();
  picture_.reset();
  clock_.hold(0);
  queue_.async([this, item, file] {
    tellPicture();
    open(item, file);
  });
}

void MediaPlayer::seek(double seconds) {
  const std::lock_guard held(mutex_);
  if (!hasItem_) return;
  pendingSeek_ = seekTime(seconds);
  ++run_;
  // The clock moves to the target at once, so `currentTime` answers with it before anything is
  // decoded.
  clock_.hold(heldToLength(*pendingSeek_));
  // The `seekNow` already queued reads whatever is pending when it runs: seeks to 5, 6 and 7 made
  // during one decode leave a single task, which decodes 7.
  if (seekQueued_) return;
  seekQueued_ = true;
  queue_.async([this] { seekNow(); });
}

void MediaPlayer::play() {
  const std::lock_guard held(mutex_);
  if (rate_ != 0) return;
  rate_ = 1;
  const std::uint64_t run = ++run_;
  queue_.async([this, run] { startPlaying(run); });
}

void MediaPlayer::pause() {
  const std::lock_guard held(mutex_);
  if (rate_ == 0) return;
  rate_ = 0;
  ++run_;
  clock_.hold(heldToLength(std::max(0.0, PlayClock::mediaAt(clock_.read(), hostSeconds()))));
  queue_.async([this] { stopSound(); });
}

double MediaPlayer::rate() const {
  const std::lock_guard held(mutex_);
  return rate_;
}

double MediaPlayer::currentTime() const {
  const std::lock_guard held(mutex_);
  if (!hasItem_) return 0;
  const double seconds = PlayClock::mediaAt(clock_.read(), hostSeconds());
  return std::isfinite(seconds) ? heldToLength(std::max(0.0, seconds)) : 0;
}

void MediaPlayer::setMuted(bool muted) { sound_->setMuted(muted); }

bool MediaPlayer::isMuted() const { return sound_->isMuted(); }

PixelBuffer::Ref MediaPlayer::picture() const {
  const std::lock_guard held(mutex_);
  return picture_;
}

void MediaPlayer::onPicture(std::function<void()> changed) {
  // Declared before the lock, so the old function and what it captured are destroyed after the
  // lock is released.
  std::function<void()> old;
  const std::lock_guard held(changedMutex_);
  old = std::exchange(changed_, std::move(changed));
}

std::uint64_t MediaPlayer::decodedSeeks() const { return decodedSeeks_.load(); }

double MediaPlayer::heldToLength(double seconds) const {
  return length_ ? std::min(seconds, *length_) : seconds;
}

void MediaPlayer::open(std::uint64_t item, const std::optional<std::filesystem::path>& file) {
  {
    const std::lock_guard held(mutex_);
    if (item != item_) return;
  }
  sound_->stop();
  opened_.reset();
  if (!file) return;
  auto opened = PlayerItem::open(*file);
  std::unique_lock lock(mutex_);
  if (item != item_) return;
  if (!opened) {
    hasItem_ = false;
    pendingSeek_.reset();
    clock_.hold(0);
    return;
  }
  length_ = opened->seconds;
  // A seek made before the length was known may have put the clock past the end: 50 in a file of
  // 30 seconds is brought back to 30 here.
  clock_.hold(heldToLength(clock_.read().media));
  opened_ = std::move(opened);
  openedItem_ = item;
  const bool seekWaits = pendingSeek_.has_value();
  const std::uint64_t run = run_;
  lock.unlock();
  if (seekWaits) return seekNow();
  // Without a seek the first picture shows.
  if (opened_->ahead()) hand(item, opened_->take());
  startPlaying(run);
}

void MediaPlayer::seekNow() {
  std::unique_lock lock(mutex_);
  // Cleared before the decode, so that a seek arriving during it queues a task of its own.
  seekQueued_ = false;
  // A seek for an item still being opened is made once it is open.
  if (!pendingSeek_ || !opened_ || openedItem_ != item_) return;
  const double seconds = heldToLength(*pendingSeek_);
  pendingSeek_.reset();
  const std::uint64_t item = item_;
  lock.unlock();

  opened_->seek(seconds);
  if (opened_->ahead()) hand(item, opened_->take());
  // Counted once the picture is there, so that whoever reads the count finds it.
  decodedSeeks_.fetch_add(1);

  lock.lock();
  // The run is read afresh, as a play or pause during the decode is to count. If a newer seek came
  // instead, `startPlaying` finds it pending and leaves the start to its task.
  const std::uint64_t run = run_;
  lock.unlock();
  startPlaying(run);
}

void MediaPlayer::startPlaying(std::uint64_t run) {
  std::unique_lock lock(mutex_);
  if (run != run_ || rate_ == 0 || pendingSeek_ || !opened_ || openedItem_ != item_) return;
  const double from = clock_.read().media;
  if (length_ && from >= *length_) {
    // At the end playing ends at once.
    rate_ = 0;
    ++run_;
    return;
  }
  lock.unlock();
  sound_->start(opened_->source, from);
  lock.lock();
  // A pause or seek may have come while the sound was starting without the lock; running the clock
  // now would undo the time it holds.
  if (run != run_) return;
  clock_.run(from, hostSeconds());
  lock.unlock();
  pace(run);
}

void MediaPlayer::pace(std::uint64_t run) {
  std::unique_lock lock(mutex_);
  if (run != run_) return;
  const PlayClock::Reading reading = clock_.read();
  const std::uint64_t item = item_;
  const std::optional<double> length = length_;
  lock.unlock();

  sound_->topUp();
  const double media = PlayClock::mediaAt(reading, hostSeconds());
  // The newest picture whose time has come; any before it were late and are passed over.
  PixelBuffer::Ref due;
  // With pictures at 1.00, 1.04 and 1.08 and the media at 1.05, the first two are taken, 1.04 is
  // handed over and 1.08 stays ahead.
  while (const DecodedPicture* next = opened_->ahead()) {
    if (next->time.seconds() > media) break;
    due = opened_->take();
  }
  if (due) hand(item, std::move(due));

  const DecodedPicture* next = opened_->ahead();
  // Without a length, playing ends with the last picture.
  const double ending = length ? *length : next ? latestTime : opened_->lastShown;
  if (media >= ending) {
    lock.lock();
    if (run != run_) return;
    rate_ = 0;
    ++run_;
    clock_.hold(ending);
    lock.unlock();
    sound_->stop();
    return;
  }
  const double nextMedia = next ? std::min(next->time.seconds(), ending) : ending;
  const double wait = PlayClock::hostAt(reading, nextMedia) - hostSeconds();
  // A picture due in 0.04 s is waited for exactly; one 3 s away is reached in steps of 0.1 s, with
  // the sound topped up at each. A time already past gives no wait.
  queue_.after(std::clamp(std::isfinite(wait) ? wait : 0.0, 0.0, longestPace),
               [this, run] { pace(run); });
}

void MediaPlayer::stopSound() {
  {
    const std::lock_guard held(mutex_);
    // A play made since the pause has its own start queued behind this task, so the sound is left
    // to it.
    if (rate_ != 0) return;
  }
  sound_->stop();
}

void MediaPlayer::hand(std::uint64_t item, PixelBuffer::Ref picture) {
  {
    const std::lock_guard held(mutex_);
    if (item != item_) return;
    picture_ = std::move(picture);
  }
  // Told after `mutex_` is released, since the function may call `picture()`, which takes it.
  tellPicture();
}

void MediaPlayer::tellPicture() {
  const std::lock_guard held(changedMutex_);
  if (changed_) changed_();
}

}  // namespace Platform
