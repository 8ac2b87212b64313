/*
 * Plays a media source's sound in step with a clock. On the player's thread, `start` opens the
 * device if there is none, decodes a first piece to learn where the sound begins, and fills the
 * ring before the device starts; `topUp` then has to be called again and again to keep it filled.
 * The device's thread runs `render`, which compares the ring's position with the clock and skips,
 * pads with silence or reads on. `start` begins with `stop`, because the ring and the start time
 * may change only while `render` is not running.
 */
#include "Platform/Playback/PlayerSound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/RealTime/RealTimeSection.h"

namespace Platform {

namespace {

// Frames taken from the reader at once.
constexpr std::int64_t pieceFrames = 1024;

}  // namespace

PlayerSound::PlayerSound(std::string server, const PlayClock& clock)
    : server_(std::move(server)),
      clock_(clock),
      read_(static_cast<std::size_t>(pieceFrames) * SoundReader::channels) {}

PlayerSound::~PlayerSound() { device_.reset(); }

bool PlayerSound::openDevice() {
  if (device_) return true;
  PlaybackDevice::Request request;
  request.server = server_;
  request.stream = "Player";
  request.latency = 0.05;
  auto opened = PlaybackDevice::open(request);
  if (!opened) return false;
  // Only tests that the device's rate can be reached; the converter is dropped and `start` makes a
  // fresh one for each run.
  auto rateChange =
      SoundRateChange::make(SoundReader::rate, static_cast<int>((*opened)->sampleRate()));
  if (!rateChange) return false;
  rate_ = (*opened)->sampleRate();
  // Twice what is read ahead, so that a whole piece at the device's rate always fits on top.
  ring_ = std::make_unique<SoundRing>(static_cast<std::int64_t>(std::ceil(2 * readAhead * rate_)));
  // Set last, so that a failure above leaves no device and the next `start` tries again.
  device_ = std::move(*opened);
  return true;
}

void PlayerSound::start(const MediaSource& source, double seconds) {
  stop();
  if (!openDevice()) return;
  auto reader = SoundReader::open(
      source, MediaTime::make(std::llround(seconds * SoundReader::rate), SoundReader::rate));
  if (!reader) return;
  const auto first = (*reader)->next(read_);
  if (!first) return;
  // The resampler's history belongs to the sound before the seek.
  auto rateChange = SoundRateChange::make(SoundReader::rate, static_cast<int>(rate_));
  if (!rateChange) return;
  rateChange_ = std::move(*rateChange);
  reader_ = std::move(*reader);
  ring_->reset();
  // Taken from the piece itself rather than from `seconds`, since `render` counts ring frames from
  // this time.
  start_ = first->time.seconds();
  ring_->write(rateChange_->convert(
      std::span<const float>(read_).first(static_cast<std::size_t>(first->frames) * 2)));
  topUp();
  started_ = true;
  device_->start([this](std::span<float> interleaved, const MediaTime& heardAt) {
    render(interleaved, heardAt);
  });
}

void PlayerSound::topUp() {
  if (!reader_) return;
  // At a device rate of 48000 this is 24000 frames, in a ring that holds 48000.
  const auto ahead = static_cast<std::int64_t>(readAhead * rate_);
  while (ring_->available() < ahead) {
    const auto chunk = reader_->next(read_);
    if (!chunk) {
      // With the reader gone later calls return at once, while the frames already in the ring
      // still play out.
      reader_.reset();
      return;
    }
    ring_->write(rateChange_->convert(
        std::span<const float>(read_).first(static_cast<std::size_t>(chunk->frames) * 2)));
  }
}

void PlayerSound::stop() {
  if (started_) device_->stop();
  started_ = false;
  reader_.reset();
}

void PlayerSound::render(std::span<float> interleaved, const MediaTime& heardAt) {
  const RealTimeSection section("media player sound");
  const auto frames = static_cast<std::int64_t>(interleaved.size() / 2);
  std::int64_t done = 0;
  const PlayClock::Reading reading = clock_.read();
  if (reading.running) {
    const double media = PlayClock::mediaAt(reading, heardAt.seconds());
    // With `start_` 10, a rate of 48000 and media time 10.5, frame 24000 is wanted. At position
    // 21600 `off` is 2400, more than the 1440 frames that `drift` allows, so 2400 are skipped.
    const std::int64_t wanted = std::llround((media - start_) * rate_);
    const std::int64_t off = wanted - ring_->position();
    if (static_cast<double>(std::abs(off)) > drift * rate_) {
      // Behind the clock the sound is passed over; ahead of it, silence comes first.
      if (off > 0) {
        // The ring skips no more than it holds; what is still missing shows up as `off` in the
        // next render.
        ring_->skip(off);
      } else {
        // If the gap is longer than this buffer, all of it becomes silence and nothing is read, so
        // the position waits for the clock.
        done = std::min(frames, -off);
        std::fill_n(interleaved.begin(), done * 2, 0.0f);
      }
    }
    done += ring_->read(interleaved.subspan(static_cast<std::size_t>(done) * 2));
  }
  // Covers both a clock that is not running and a ring that ran short.
  std::fill(interleaved.begin() + done * 2, interleaved.end(), 0.0f);
  if (isMuted()) std::fill(interleaved.begin(), interleaved.end(), 0.0f);
}

}  // namespace Platform
