/*
 * Plays a video file against the host clock, sending pictures to a sink and sound to the engine's
 * ring. Public calls queue their work on one serial queue, where begin() opens a pass and each
 * pump() tick delivers the pictures due, tops up the sound and handles looping or the end. halt()
 * drops the passes, timer and ring but keeps the last picture and its media time, which is how
 * pausing and resuming work. The getters read a separate copy of the state under shownLock_, so
 * they do not wait for the queue.
 */
#include "InputKit/Adapters/File/FileInput.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>
#include <utility>

#include "InputKit/Contract/FileSentences.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"
#include "Platform/Container/ContainerProbe.h"

namespace InputKit {

namespace {

constexpr std::int32_t nanosecondsPerSecond = Platform::MediaTime::nanosecondTimescale;

Platform::MediaTime hostTime(std::int64_t nanoseconds) {
  return Platform::MediaTime::make(nanoseconds, nanosecondsPerSecond);
}

std::int64_t nanosecondsOf(const Platform::MediaTime& time) {
  return time.convertedRoundingDown(nanosecondsPerSecond).value;
}

double secondsOf(std::int64_t nanoseconds) {
  return static_cast<double>(nanoseconds) / nanosecondsPerSecond;
}

}  // namespace

FileInput::FileInput(StreamBase::InputKey key, FileConfig config,
                     std::shared_ptr<SoundKit::SoundEngine> engine, Clock now, Pacing pacing)
    : key_(std::move(key)),
      config_(std::move(config)),
      engine_(std::move(engine)),
      now_(std::move(now)),
      pacing_(pacing),
      samples_(scratchSamples),
      queue_(std::make_unique<Platform::SerialQueue>(
          inputLabel("file", key_), Platform::QualityOfService::userInteractive)) {}

FileInput::~FileInput() {
  // halt() has to run on the queue, which owns the state it clears. From the queue itself a sync
  // would wait for the very work it is in, so there it is called directly.
  if (!queue_->isCurrent()) {
    queue_->sync([this] { halt(); });
    return;
  }
  // The last holder let go in work on the queue itself.
  halt();
  releaseQueue(queue_);
}

void FileInput::post(void (FileInput::*work)()) {
  queue_->async([weak = weak_from_this(), work] {
    if (const auto self = weak.lock()) ((*self).*work)();
  });
}

StreamBase::InputTraits FileInput::traits() const {
  return {.video = true,
          .audio = true,
          .alpha = false,
          .playable = true,
          .pageable = false,
          .browsable = false,
          .needsPermission = std::nullopt,
          .maxFrameInterval = std::nullopt,
          .producesOnMain = false};
}

// The change runs under the lock, so it must not call isPlaying(), position() or duration(), which
// take the same lock.
template <class Change>
void FileInput::changeShown(Change change) {
  std::lock_guard hold(shownLock_);
  change(shown_);
}

bool FileInput::isPlaying() const {
  std::lock_guard hold(shownLock_);
  return shown_.isPlaying;
}

double FileInput::position() const {
  std::lock_guard hold(shownLock_);
  return shown_.position;
}

double FileInput::duration() const {
  std::lock_guard hold(shownLock_);
  return shown_.duration;
}

std::int64_t FileInput::nowNanoseconds() const { return nanosecondsOf(now_()); }

void FileInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  perform(
      *queue_,
      [weak = weak_from_this(), sink = std::move(sink)]() mutable {
        if (const auto self = weak.lock()) self->startOnQueue(std::move(sink));
      },
      std::move(done));
}

void FileInput::startOnQueue(std::shared_ptr<StreamBase::InputSink> sink) {
  // A set sink marks the input as started. It stays set when the file proves unusable, so another
  // start() does nothing until stop() has cleared it.
  if (sink_) return;
  sink_ = std::move(sink);
  said_.tell(StreamBase::InputHealth::starting(), sink_.get(), key_);
  const auto path = config_.url.filePath();
  const auto facts = path ? Platform::probeContainer(*path)
                          : Platform::Expected<Platform::ContainerFacts>(Platform::failed(
                                std::make_error_code(std::errc::invalid_argument), "not a file"));
  // The upper bound keeps the length in nanoseconds within 64 bits: 1e9 seconds are 1e18 ns, and
  // the limit is about 9.2e18.
  const bool playable = facts && facts->videoStreams > 0 && facts->seconds &&
                        std::isfinite(*facts->seconds) && *facts->seconds > 0 &&
                        *facts->seconds < 1e9;
  if (!playable) {
    tellFailed();
    return;
  }
  // The path and hasVideo_ must be set before show(), because open() gives nothing without them.
  path_ = *path;
  hasVideo_ = true;
  soundStreams_ = facts->soundStreams;
  length_ = std::llround(*facts->seconds * nanosecondsPerSecond);
  changeShown([this](Shown& shown) { shown.duration = secondsOf(length_); });
  show(0);
  if (config_.atEnd == FileConfig::AtEnd::loop) begin();
}

void FileInput::stop(Done done) {
  perform(
      *queue_,
      [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) return;
        self->halt();
        // Without a sink, begin(), pump() and seekOnQueue() return at once, and a later start()
        // opens the file afresh.
        self->sink_.reset();
        self->last_.reset();
        self->said_ = HealthSaid{};
      },
      std::move(done));
}

void FileInput::play() { post(&FileInput::begin); }

void FileInput::pause() { post(&FileInput::pauseOnQueue); }

void FileInput::seek(double seconds) {
  queue_->async([weak = weak_from_this(), seconds] {
    if (const auto self = weak.lock()) self->seekOnQueue(seconds);
  });
}

void FileInput::pumpNow() {
  queue_->sync([this] { pump(); });
}

void FileInput::pauseOnQueue() {
  if (!playing_) return;
  // lastMedia_ survives halt(), so the next begin() reopens the file at the picture held here.
  halt();
  hold();
}

int FileInput::openPasses() {
  return queue_->sync([this] { return static_cast<int>(passes_.size()); });
}

void FileInput::seekOnQueue(double seconds) {
  if (!sink_ || !hasVideo_) return;
  // Read before halt(), which clears playing_.
  const bool wasPlaying = playing_;
  halt();
  // NaN is caught first, since clamping would let it through to the rounding.
  const double clamped = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, secondsOf(length_));
  const std::int64_t ticks = std::llround(clamped * seekTimescale);
  // Whole and remaining nanoseconds per tick are multiplied apart, so that long files do not
  // overflow. For 1.5 s there are 900 ticks: 900 * 1666666 = 1499999400, plus 900 * 400 / 600 =
  // 600, gives 1500000000 ns.
  show(ticks * (nanosecondsPerSecond / seekTimescale) +
       ticks * (nanosecondsPerSecond % seekTimescale) / seekTimescale);
  if (wasPlaying) begin();
}

void FileInput::tellFailed() {
  said_.tell(StreamBase::InputHealth::failed(FileSentences::unusable(config_.url, "a video")),
             sink_.get(), key_);
}

std::unique_ptr<FileInput::Pass> FileInput::open(std::int64_t at, std::int64_t zero) {
  if (!path_ || !hasVideo_) return nullptr;
  auto pictures = Platform::PictureReader::open(*path_, hostTime(at));
  if (!pictures) return nullptr;
  auto pass = std::make_unique<Pass>();
  pass->pictures = std::move(*pictures);
  pass->zero = zero;
  if (soundStreams_ > 0) {
    // Sound that cannot be decoded leaves the pictures to play alone.
    auto sounds = Platform::SoundReader::open(*path_, hostTime(at));
    if (sounds) pass->sounds = std::move(*sounds);
  }
  // A pass without a sound reader counts its sound as done, so that its pictures alone decide when
  // it is finished.
  pass->soundsDone = !pass->sounds;
  return pass;
}

void FileInput::show(std::int64_t at) {
  // The zero does not matter here: one picture is read, nothing is scheduled, and the pass closes
  // on return.
  const std::unique_ptr<Pass> pass = open(at, 0);
  if (pass) {
    const auto first = pass->pictures->next();
    const Platform::PixelBuffer::Ref fixed =
        first && *first ? colour_.rec709((*first)->pixels) : nullptr;
    if (fixed) {
      last_ = StreamBase::VideoFrame{fixed, now_()};
      lastMedia_ = nanosecondsOf((*first)->time);
      ended_ = false;
      changeShown([this](Shown& shown) { shown.position = secondsOf(lastMedia_); });
      hold();
      said_.tell(StreamBase::InputHealth::receiving(), sink_.get(), key_);
      return;
    }
  }
  // With no usable picture at this place, the one already shown stays and lastMedia_ is left
  // alone. The input fails only when it has no picture at all.
  if (last_) {
    hold();
    return;
  }
  halt();
  tellFailed();
}

void FileInput::hold() {
  if (!last_ || !sink_) return;
  // A fresh stamp goes on the copy sent, as the held picture's own time may be long past.
  const Platform::MediaTime stamp = order_.stamp(now_());
  sink_->still(StreamBase::VideoFrame{last_->pixels, stamp}, key_);
}

void FileInput::begin() {
  if (!sink_ || !hasVideo_ || playing_) return;
  // A file that has reached its end may still have a pass and a ring open for the last of its
  // sound; they go before new ones are made.
  halt();
  if (ended_) {
    lastMedia_ = 0;
    ended_ = false;
  }
  const std::int64_t start = nanosecondsOf(order_.stamp(hostTime(nowNanoseconds() + startDelay)));
  // The zero is chosen so that the resumed picture falls due at the start. With lastMedia_ at 2 s
  // and the start at 10.05 s it is 8.05 s, so a picture at 2.04 s is due at 10.09 s.
  std::unique_ptr<Pass> pass = open(lastMedia_, start - lastMedia_);
  if (!pass) {
    halt();
    tellFailed();
    return;
  }
  passes_.clear();
  passes_.push_back(std::move(pass));
  soundUntil_ = start;
  playing_ = true;
  if (soundStreams_ > 0) {
    ring_ = engine_->ring(key_, SoundKit::AudioFormat(Platform::SoundReader::rate, 2,
                                                      SoundKit::AudioFormat::Clock::host));
  }
  changeShown([](Shown& shown) { shown.isPlaying = true; });
  if (pacing_ == Pacing::timer) {
    timer_ = queue_->repeating(pumpInterval, [weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->pump();
    });
    post(&FileInput::pump);
  }
}

void FileInput::pump() {
  if (!sink_ || passes_.empty()) return;
  const std::int64_t now = nowNanoseconds();
  if (config_.atEnd == FileConfig::AtEnd::loop) {
    Pass& newest = *passes_.back();
    // A clip shorter than two lead times opens its next pass halfway through; at most two
    // passes are open at once.
    const std::int64_t lead = std::min(loopLead, length_ / 2);
    if (!newest.followed && passes_.size() < 2 && now - newest.zero > length_ - lead) {
      std::unique_ptr<Pass> next = open(0, newest.zero + length_);
      if (!next) {
        halt();
        tellFailed();
        return;
      }
      newest.followed = true;
      passes_.push_back(std::move(next));
    }
  }
  if (playing_) deliverPictures(now);
  writeSound(now + soundAhead);
  // Failures are only marked while the passes are being walked and acted on here, because halt()
  // empties the list.
  if (std::any_of(passes_.begin(), passes_.end(), [](const auto& pass) { return pass->failed; })) {
    halt();
    tellFailed();
    return;
  }
  const auto finished = [](const auto& pass) { return pass->picturesDone && pass->soundsDone; };
  // When all passes are finished none is erased: looping needs the newest one's zero to place the
  // next, and holding needs the pass to see its end.
  if (!std::all_of(passes_.begin(), passes_.end(), finished)) {
    std::erase_if(passes_, finished);
  }
  if (config_.atEnd != FileConfig::AtEnd::hold || passes_.empty()) return;
  const Pass& first = *passes_.front();
  if (!first.picturesDone) return;
  // Runs once, as playing_ is cleared. The pass stays open, so later ticks go on writing sound
  // that outlasts the pictures.
  if (playing_) {
    playing_ = false;
    ended_ = true;
    changeShown([this](Shown& shown) {
      shown.isPlaying = false;
      shown.position = secondsOf(length_);
    });
    hold();
  }
  if (!first.soundsDone) return;
  // Sound is written ahead of time, so the ring must stay until the last of it has been due for
  // the length of soundTail; halting sooner would cut it off.
  if (now < soundUntil_ + soundTail) return;
  halt();
}

void FileInput::deliverPictures(std::int64_t now) {
  std::optional<Platform::DecodedPicture> candidate;
  std::int64_t candidateDue = 0;
  bool searching = true;
  for (auto& pass : passes_) {
    while (searching && !pass->picturesDone) {
      if (!pass->pending) {
        auto next = pass->pictures->next();
        if (!next) {
          pass->failed = true;
          break;
        }
        if (!*next) {
          pass->picturesDone = true;
          break;
        }
        pass->pending = std::move(**next);
      }
      const std::int64_t due = nanosecondsOf(pass->pending->time) + pass->zero;
      // The picture stays pending for a later tick. With now at 100 ms and pictures due at 60, 93
      // and 126 ms, the one at 93 is delivered and the one at 126 waits.
      if (due > now) {
        searching = false;
        break;
      }
      // A later due picture replaces an earlier one, which is never seen.
      candidate = std::move(pass->pending);
      candidateDue = due;
      pass->pending.reset();
    }
    if (!searching) break;
  }
  if (!candidate) return;
  const Platform::PixelBuffer::Ref fixed = colour_.rec709(candidate->pixels);
  if (!fixed) return;
  // Stamped with the time it was due rather than the time of the tick, so timer jitter does not
  // reach the sink.
  last_ = StreamBase::VideoFrame{fixed, order_.stamp(hostTime(candidateDue))};
  lastMedia_ = nanosecondsOf(candidate->time);
  changeShown([this](Shown& shown) { shown.position = secondsOf(lastMedia_); });
  sink_->video(*last_, key_);
}

void FileInput::writeSound(std::int64_t until) {
  if (!ring_ || passes_.empty()) return;
  for (auto& pass : passes_) {
    if (pass->soundsDone || !pass->sounds) continue;
    while (true) {
      // Returning also leaves the later passes alone, so their sound follows only once this pass
      // has no more.
      if (soundUntil_ >= until) return;
      const auto chunk = pass->sounds->next(samples_);
      if (!chunk) {
        // Ends the sound without marking the pass as failed, so the pictures play on.
        pass->soundsDone = true;
        break;
      }
      const std::int64_t stamp = nanosecondsOf(chunk->time) + pass->zero;
      const std::size_t count = static_cast<std::size_t>(chunk->frames) * 2;
      ring_->write(std::span<const float>(samples_.data(), count), hostTime(stamp));
      // Counted from the chunk's own stamp, so rounding does not add up over chunks. Adding half
      // the rate rounds to the nearest nanosecond: at a rate of 48000, 1024 frames would give
      // 21333333 ns.
      soundUntil_ =
          stamp + (chunk->frames * nanosecondsPerSecond + Platform::SoundReader::rate / 2) /
                      Platform::SoundReader::rate;
    }
  }
}

// May be called in any state, even twice in a row. The sink, last_, lastMedia_ and ended_ are left
// for the caller to keep or clear.
void FileInput::halt() {
  timer_.cancel();
  passes_.clear();
  playing_ = false;
  if (ring_) {
    engine_->remove(key_);
    ring_.reset();
  }
  changeShown([](Shown& shown) { shown.isPlaying = false; });
}

}  // namespace InputKit
