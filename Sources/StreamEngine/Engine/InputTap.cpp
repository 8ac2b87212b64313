/*
 * Filters what the inputs deliver before the next sink sees it, and on the way measures pictures
 * and offers them to two watchers. A call first checks the allowed set; a picture then goes to the
 * next sink before it is measured or handed on. The delivery threads fill a table of measurements,
 * which the question methods read back. Watchers are shared objects that are never changed, only
 * swapped whole, so a thread calls one through its own copy of the pointer.
 */
#include "StreamEngine/Engine/InputTap.h"

#include <limits>
#include <mutex>
#include <utility>

#include "Platform/Time/HostClock.h"

namespace StreamEngine {

namespace {

// Room for this many measured inputs before the table must grow under its lock.
constexpr std::size_t measuredInputs = 128;

}  // namespace

InputTap::InputTap(std::shared_ptr<StreamBase::InputSink> next, Look look, Black black, Clock now)
    : next_(std::move(next)),
      looker_(std::move(look)),
      blacker_(std::move(black)),
      now_(now ? std::move(now) : Clock([] { return Platform::HostClock::now(); })) {
  looks_.reserve(measuredInputs);
}

bool InputTap::isAllowed(const StreamBase::InputKey& key) const {
  const std::lock_guard guard(allowedLock_);
  return allowed_.contains(key);
}

void InputTap::video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) {
  // The set is read once, at the start: a picture already past this check still goes all the way
  // through when `allow` drops its input meanwhile.
  if (!isAllowed(from)) return;
  next_->video(frame, from);
  if (frame.pixels) sample(*frame.pixels, from, frame.time.seconds());
  hand(watcherLock_, watcher_, frame, from);
  hand(browsedLock_, browsed_, frame, from);
}

void InputTap::hand(Platform::UnfairLock& lock, const Watching& watching,
                    const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) {
  // The copy keeps the watcher alive during the call below, even if `exchange` swaps it out at
  // that moment. A previous watcher can therefore still get a picture just after its replacement.
  Watching watcher;
  {
    const std::lock_guard guard(lock);
    watcher = watching;
  }
  if (watcher && watcher->key == from) watcher->pictures(frame);
}

void InputTap::still(const std::optional<StreamBase::VideoFrame>& frame,
                     const StreamBase::InputKey& from) {
  if (!isAllowed(from)) return;
  next_->still(frame, from);
  // An absent still is passed on but measures nothing. Stills take their time from the clock and,
  // unlike moving pictures, go to no watcher.
  if (frame && frame->pixels) sample(*frame->pixels, from, now_().seconds());
}

void InputTap::health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) {
  if (isAllowed(from)) next_->health(health, from);
}

void InputTap::blank(bool blanked, const StreamBase::InputKey& from) {
  if (isAllowed(from)) next_->blank(blanked, from);
}

void InputTap::sample(const Platform::PixelBuffer& pixels, const StreamBase::InputKey& key,
                      double time) {
  if (!looker_ && !blacker_) return;
  // Minus infinity stands for "never measured": the gap below is then infinite, so the first
  // picture is measured whatever its time.
  double last = -std::numeric_limits<double>::infinity();
  {
    const std::lock_guard guard(looksLock_);
    const auto found = looks_.find(key);
    if (found != looks_.end()) last = found->second.time;
  }
  // After a measurement at 10.0 s, a picture at 10.96 s is skipped and one at 11.0 s is measured.
  if (time - last < 1.0) return;
  Measurement taken{time, std::nullopt, std::nullopt};
  if (looker_) taken.look = looker_(pixels);
  if (blacker_) taken.black = blacker_(pixels);
  {
    const std::lock_guard guard(looksLock_);
    // Looked up again because the lock was free during the measures: the entry may have been
    // forgotten or made by another call.
    const auto found = looks_.find(key);
    if (found != looks_.end()) {
      found->second = taken;
      return;
    }
  }
  // A first measurement: its entry is made outside the lock and only linked in under it.
  Looks one;
  one.emplace(key, taken);
  auto node = one.extract(key);
  const std::lock_guard guard(looksLock_);
  const auto inserted = looks_.insert(std::move(node));
  // Another call linked an entry for this input first, so the insert changed nothing; the values
  // are written into that entry instead.
  if (!inserted.inserted) inserted.position->second = taken;
}

void InputTap::allow(Keys keys) {
  {
    const std::lock_guard guard(allowedLock_);
    allowed_.swap(keys);
  }
  // `keys` now holds the previous set, let go of here, outside the lock.
}

void InputTap::forget(const StreamBase::InputKey& key) {
  Looks::node_type gone;
  const std::lock_guard guard(looksLock_);
  gone = looks_.extract(key);
  // Released when `gone` goes, after the guard: declared first, destroyed last.
}

void InputTap::watch(std::optional<StreamBase::InputKey> key, Pictures pictures) {
  exchange(watcherLock_, watcher_, std::move(key), std::move(pictures));
}

void InputTap::watchBrowsed(std::optional<StreamBase::InputKey> key, Pictures pictures) {
  exchange(browsedLock_, browsed_, std::move(key), std::move(pictures));
}

void InputTap::exchange(Platform::UnfairLock& lock, Watching& watching,
                        std::optional<StreamBase::InputKey> key, Pictures pictures) {
  Watching next;
  // Without a key `next` stays null, and the swap then clears the watcher.
  if (key) next = std::make_shared<const Watcher>(Watcher{std::move(*key), std::move(pictures)});
  {
    const std::lock_guard guard(lock);
    watching.swap(next);
  }
  // `next` now holds the previous watcher, let go of here, outside the lock.
}

std::optional<InputTap::Measurement> InputTap::measurement(const StreamBase::InputKey& key) const {
  const std::lock_guard guard(looksLock_);
  const auto found = looks_.find(key);
  if (found == looks_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::uint64_t> InputTap::look(const StreamBase::InputKey& key) const {
  const auto taken = measurement(key);
  return taken ? taken->look : std::nullopt;
}

std::optional<bool> InputTap::isBlack(const StreamBase::InputKey& key) const {
  const auto taken = measurement(key);
  return taken ? taken->black : std::nullopt;
}

}  // namespace StreamEngine
