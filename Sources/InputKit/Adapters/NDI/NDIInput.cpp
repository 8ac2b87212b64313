/*
 * Receives one NDI source on a detached thread and passes its pictures to a sink and its sound to
 * a ring of the sound engine. start prepares the thread's state and launches receive, which
 * repeats pass until stop clears the running flag, then cleans up and answers the waiting stops. A
 * pass opens the receiver or takes one frame, checks the connection and decides about a held black
 * picture. stateLock_ guards the run state and hidingLock_ the two flags shared with
 * isHiddenForBlack and showAnyway; the receive thread works on the rest without a lock.
 */
#include "InputKit/Adapters/NDI/NDIInput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "InputKit/Adapters/NDI/NDIPixels.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Runtime/DeliveredSink.h"
#include "Platform/Base/Precondition.h"
#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Time/HostClock.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace InputKit {

using StreamBase::InputHealth;

namespace {

// A wait counted from minus infinity has already passed at any finite time, so the first open and
// the hiding of a black start need no case of their own.
constexpr double never = -std::numeric_limits<double>::infinity();

Platform::MediaTime nanoseconds(double seconds) {
  return Platform::MediaTime::make(std::llround(seconds * 1e9),
                                   Platform::MediaTime::nanosecondTimescale);
}

}  // namespace

std::shared_ptr<NDIInput> NDIInput::make(const StreamBase::InputKey& key, std::string source,
                                         NDIRuntime runtime,
                                         std::shared_ptr<SoundKit::SoundEngine> engine, bool opaque,
                                         Now now, Uptime uptime) {
  // pass calls both functions without testing them, so an empty one has to be caught here.
  TESSARY_PRECONDITION(runtime.open && runtime.available, "an NDI input has a whole runtime");
  return std::shared_ptr<NDIInput>(new NDIInput(key, std::move(source), std::move(runtime),
                                                std::move(engine), opaque, std::move(now),
                                                std::move(uptime)));
}

NDIInput::NDIInput(const StreamBase::InputKey& key, std::string source, NDIRuntime runtime,
                   std::shared_ptr<SoundKit::SoundEngine> engine, bool opaque, Now now,
                   Uptime uptime)
    : key_(key),
      source_(std::move(source)),
      runtime_(std::move(runtime)),
      engine_(std::move(engine)),
      opaque_(opaque),
      now_(now ? std::move(now) : Now(Platform::HostClock::now)),
      uptime_(uptime ? std::move(uptime)
                     : Uptime([] { return Platform::HostClock::now().seconds(); })),
      openedAt_(never) {}

NDIInput::~NDIInput() = default;

StreamBase::InputTraits NDIInput::traits() const {
  StreamBase::InputTraits traits{};
  traits.video = true;
  traits.audio = true;
  traits.alpha = !opaque_;
  return traits;
}

void NDIInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  {
    std::lock_guard lock(stateLock_);
    if (state_.running) {
      done();
      return;
    }
  }
  auto delivery =
      std::make_shared<DeliveredSink>(std::move(sink), key_, inputLabel("ndi.delivery", key_));
  {
    std::lock_guard lock(stateLock_);
    state_.running = true;
    state_.threadAlive = true;
    state_.delivery = delivery;
  }
  // The thread's own state is set before the thread begins, and is its alone afterwards.
  sink_ = std::move(delivery);
  tell(InputHealth::starting());
  startedAt_ = uptime_();
  // The thread's own reference keeps the input alive until receive returns. Letting go of the
  // input elsewhere therefore does not end it; only stop clears the flag the loop reads.
  std::thread([self = shared_from_this()] { self->receive(); }).detach();
  done();
}

void NDIInput::stop(Done done) {
  {
    std::lock_guard lock(stateLock_);
    state_.running = false;
    if (state_.threadAlive) {
      // The answer waits until the thread has cleaned up. With no thread alive, done is called at
      // once, outside the lock.
      state_.stopped.push_back(std::move(done));
      return;
    }
  }
  done();
}

bool NDIInput::isHiddenForBlack() const {
  std::lock_guard lock(hidingLock_);
  return hiding_.hidden;
}

void NDIInput::showAnyway() {
  std::lock_guard lock(hidingLock_);
  // Only a flag is set here; the receive thread shows the held picture when it next reads it.
  hiding_.forced = true;
}

bool NDIInput::running() {
  std::lock_guard lock(stateLock_);
  return state_.running;
}

void NDIInput::receive() {
  Platform::nameCurrentThread(inputLabel("ndi", key_));
  Platform::applyToCurrentThread(Platform::QualityOfService::userInteractive);
  while (running()) pass();
  finish();
  std::vector<Done> waiting;
  std::shared_ptr<DeliveredSink> delivery;
  {
    // The waiting stops are taken under the same lock that clears threadAlive. A stop arriving now
    // is either in this list or finds no thread and answers itself, so none is lost.
    std::lock_guard lock(stateLock_);
    waiting = std::move(state_.stopped);
    state_.stopped.clear();
    delivery = std::move(state_.delivery);
    state_.threadAlive = false;
  }
  const auto tellStopped = [waiting = std::move(waiting)] {
    for (const Done& done : waiting) done();
  };
  // The stops are told once everything handed over before has been delivered; the hand-off's
  // queue ends here, on this thread, after that.
  if (delivery) {
    delivery->finish(tellStopped);
  } else {
    tellStopped();
  }
}

void NDIInput::pass() {
  const double t0 = uptime_();
  if (receiver_) {
    void* handle = receiver_->handle();
    ndi_frame frame{};
    const std::int32_t kind = ndi_recv_next(handle, captureTimeoutMs, &frame);
    if (kind == ndi_frame_video || kind == ndi_frame_audio) {
      if (const std::optional<NDIArrival> arrival = NDIArrival::from(kind, frame)) {
        std::visit([this](const auto& taken) { take(taken); }, arrival->value);
      }
      // Released only after take has copied what it needs, since the arrival points into the
      // frame. A frame that was refused is released as well.
      ndi_recv_release(handle, kind, &frame);
    }
    // Runs after a time-out too, so a silent sender is still noticed. It can drop the held
    // picture, which is why held_ is tested afterwards.
    look(uptime_(), ndi_recv_connections(handle));
    const double t2 = uptime_();
    if (held_) {
      // Checked on each pass and not only when a picture comes, so a black picture is hidden in
      // time even if the sender sends nothing more. The delay is read anew, so a changed setting
      // also applies to a picture already held.
      const std::optional<double> delay = NDIRuntime::blackDelay();
      bool forced = false;
      {
        std::lock_guard lock(hidingLock_);
        forced = hiding_.forced;
      }
      if (!delay || forced) {
        // A copy, because show resets held_ and a reference into it would dangle.
        const StreamBase::VideoFrame picture = held_->picture;
        show(picture);
      } else if (*delay <= t2 - held_->since) {
        hide();
      }
    }
    return;
  }
  if (t0 - openedAt_ >= openEvery) {
    openedAt_ = t0;
    receiver_ = runtime_.open(source_);
    // The next pass starts receiving without the idle sleep.
    if (receiver_) return;
    tell(InputHealth::failed(runtime_.available() ? "NDI could not start receiving " + source_ +
                                                        ". It is tried again by itself."
                                                  : std::string(NDIRuntime::missing)));
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(idle));
}

void NDIInput::take(const NDIArrival::Video& video) {
  const double now = uptime_();
  Platform::PixelBuffer::Ref buffer = pictures_.take(video, opaque_);
  // A picture without a buffer is dropped and does not count as an arrival.
  if (!buffer) return;
  lastArrival_ = now;
  const double at = clock_.stamp(video.timestamp, now_().seconds(), 0);
  const StreamBase::VideoFrame picture{std::move(buffer), order_.stamp(nanoseconds(at))};
  const std::optional<double> delay = NDIRuntime::blackDelay();
  const bool black = !opaque_ && delay &&
                     NDIPixels::isBlack(video.pixels, static_cast<std::size_t>(video.stride),
                                        video.width, video.height, video.alpha);
  bool forced = false;
  {
    std::lock_guard lock(hidingLock_);
    // A picture that is not black ends the effect of showAnyway, so a later black one can be
    // hidden again.
    if (!black) hiding_.forced = false;
    forced = hiding_.forced;
  }
  if (!black || forced) {
    show(picture);
  } else {
    // A run of black pictures keeps the time of its first one. With a delay of 3 s, black since
    // 10.0 is hidden from 13.0 on, however many black pictures follow. Before the first shown
    // picture the time is `never`, so the delay has already passed.
    const double since = held_ ? held_->since : (fresh_ ? never : now);
    held_ = Held{picture, since};
    if (fresh_) hide();
  }
  tell(InputHealth::receiving());
}

void NDIInput::take(const NDIArrival::Audio& audio) {
  if (!engine_) return;
  const double now = uptime_();
  const int channels = std::min(audio.channels, 2);
  // The ring is kept while rate, channel count and clock match. Of more than two channels only the
  // first two are used.
  if (!ring_ || ring_->format.sampleRate != audio.rate || ring_->format.channels != channels ||
      ring_->format.clock != SoundKit::AudioFormat::Clock::device) {
    ring_ = engine_->ring(
        key_, SoundKit::AudioFormat(audio.rate, channels, SoundKit::AudioFormat::Clock::device));
  }
  // The sound arrives after its last sample, so its length is taken off the arrival time: 1600
  // samples at 48 000 Hz last about 0.033 s.
  const double length = audio.samples / static_cast<double>(audio.rate);
  const double at = clock_.stamp(audio.timestamp, now_().seconds(), length);
  const float* right = nullptr;
  if (audio.channels >= 2) {
    // The stride counts bytes, so the step is made on a byte pointer.
    right = reinterpret_cast<const float*>(
        reinterpret_cast<const std::uint8_t*>(audio.firstChannel) + audio.channelStride);
  }
  ring_->write(audio.firstChannel, right, audio.samples, nanoseconds(at));
  lastArrival_ = now;
  tell(InputHealth::receiving());
}

// Tells health from the connection count. Below 0, only the time since the last arrival counts, or
// since the start if nothing came. Above 0, receiving is told once something has arrived. At 0, a
// sender that was connected is lost after 1 s, and one that never was is reported 5 s after the
// start.
void NDIInput::look(double at, int connections) {
  if (connections < 0) {
    if (at - lastArrival_.value_or(startedAt_) >= notOnNetworkAfter) {
      const bool arrived = lastArrival_.has_value();
      lose();
      tell(InputHealth::noSignal(arrived ? source_ + " stopped sending. It comes back by itself "
                                                     "when it starts again."
                                         : source_ + " is not on the network."));
    }
    return;
  }
  if (connections > 0) {
    disconnectedSince_.reset();
    hadConnection_ = true;
    if (lastArrival_) tell(InputHealth::receiving());
    return;
  }
  if (!disconnectedSince_) disconnectedSince_ = at;
  if (hadConnection_ && at - *disconnectedSince_ >= disconnectedFor) {
    lose();
    tell(InputHealth::noSignal(source_ +
                               " stopped sending. It comes back by itself when it starts again."));
  } else if (!hadConnection_ && at - startedAt_ >= notOnNetworkAfter) {
    tell(InputHealth::noSignal(source_ +
                               " is not on the network. Check that it is sending and on the same "
                               "network as this computer."));
  }
}

void NDIInput::lose() {
  // The next picture counts as a first one again: a black one is hidden at once, and any shown one
  // lifts the blank. The sink is therefore not told here, although the hidden flag is cleared.
  fresh_ = true;
  held_.reset();
  std::lock_guard lock(hidingLock_);
  hiding_.hidden = false;
}

void NDIInput::show(const StreamBase::VideoFrame& picture) {
  // The picture goes out before the blank is lifted, so the sink has the new one by then.
  if (sink_) sink_->video(picture, key_);
  bool wasHidden = false;
  {
    std::lock_guard lock(hidingLock_);
    wasHidden = hiding_.hidden;
    hiding_.hidden = false;
  }
  if ((fresh_ || wasHidden) && sink_) sink_->blank(false, key_);
  fresh_ = false;
  held_.reset();
}

void NDIInput::hide() {
  bool wasHidden = false;
  {
    std::lock_guard lock(hidingLock_);
    wasHidden = hiding_.hidden;
    hiding_.hidden = true;
  }
  // pass calls hide repeatedly while a black picture is held, so the sink is told only on the
  // change. The lock is already released here.
  if (!wasHidden && sink_) sink_->blank(true, key_);
}

void NDIInput::finish() {
  // Letting go of receiver_ does not close it, so it is closed while the handle can still be had.
  if (receiver_) ndi_recv_close(receiver_->handle());
  // A ring is only made when there is an engine, so engine_ needs no test.
  if (ring_) engine_->remove(key_);
  receiver_.reset();
  ring_.reset();
  sink_.reset();
  pictures_.reset();
  lastArrival_.reset();
  disconnectedSince_.reset();
  hadConnection_ = false;
  fresh_ = true;
  held_.reset();
  {
    std::lock_guard lock(hidingLock_);
    hiding_ = Hiding{};
  }
  clock_ = NDIClock{};
  said_ = HealthSaid{};
  openedAt_ = never;
}

void NDIInput::tell(const InputHealth& health) { said_.tell(health, sink_.get(), key_); }

}  // namespace InputKit
