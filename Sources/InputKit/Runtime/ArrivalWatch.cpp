/*
 * Measures how late pictures arrive and remembers the last health told, then passes the call on to
 * the next sink. `video` and `health` write a key's record through `noting`; `lag` and
 * `lastHealth` copy from it, and `drop` removes it. One lock guards the records, and it is held
 * briefly: allocating, sorting, releasing and calling the next sink happen outside it.
 */
#include "InputKit/Runtime/ArrivalWatch.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

namespace {

// One shared value, so a new record takes a pointer instead of building a health of its own.
const std::shared_ptr<const StreamBase::InputHealth>& startingHealth() {
  static const auto starting =
      std::make_shared<const StreamBase::InputHealth>(StreamBase::InputHealth::starting());
  return starting;
}

}  // namespace

ArrivalWatch::ArrivalWatch(std::shared_ptr<StreamBase::InputSink> next, Clock now)
    : next_(std::move(next)), now_(now ? std::move(now) : Clock(&Platform::HostClock::now)) {
  TESSARY_PRECONDITION(next_ != nullptr, "an arrival watch passes its calls on to a sink");
}

template <typename Note>
void ArrivalWatch::noting(const StreamBase::InputKey& key, Note&& note) {
  {
    std::lock_guard lock(lock_);
    if (const auto found = records_.find(key); found != records_.end()) {
      note(found->second);
      return;
    }
  }
  // The record is built in a spare map and moved over as a node, so the insert under the lock
  // allocates nothing.
  Records made;
  made.try_emplace(key).first->second.health = startingHealth();
  Records::node_type node = made.extract(made.begin());
  Records::insert_return_type inserted;
  {
    std::lock_guard lock(lock_);
    inserted = records_.insert(std::move(node));
    note(inserted.position->second);
  }
  // A record another thread made meanwhile was kept; the spare one goes here, outside the lock.
}

void ArrivalWatch::video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) {
  const double lag = now_().seconds(frame.time);
  // A picture without a valid time has no lag; noting one would put a value into the ring
  // that no order can sort.
  if (!std::isnan(lag)) {
    noting(from, [lag](Record& record) {
      // The slots form a ring: pictures 0 to 255 fill it, and picture 256 lands in slot 0 again,
      // replacing the oldest lag. The index uses the count before it is raised.
      record.lags[static_cast<std::size_t>(record.frames % static_cast<std::int64_t>(kept))] = lag;
      ++record.frames;
      if (lag > lateAfter) ++record.late;
    });
  }
  next_->video(frame, from);
}

// Stills and blank notices leave no trace in the records, so they don't create one either.
void ArrivalWatch::still(const std::optional<StreamBase::VideoFrame>& frame,
                         const StreamBase::InputKey& from) {
  next_->still(frame, from);
}

void ArrivalWatch::health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) {
  auto told = std::make_shared<const StreamBase::InputHealth>(health);
  noting(from, [&told](Record& record) { std::swap(record.health, told); });
  told.reset();  // the health it replaced, released outside the lock
  next_->health(health, from);
}

void ArrivalWatch::blank(bool blanked, const StreamBase::InputKey& from) {
  next_->blank(blanked, from);
}

ArrivalLag ArrivalWatch::lag(const StreamBase::InputKey& key) const {
  std::array<double, kept> lags;
  ArrivalLag answer;
  {
    std::lock_guard lock(lock_);
    const auto found = records_.find(key);
    if (found == records_.end()) return {};
    // The whole ring is copied so that sorting neither holds up the inputs nor disturbs the slot
    // order. `p95` covers the latest 256 lags at most, while `frames` and `late` count since the
    // record was made.
    lags = found->second.lags;
    answer.frames = found->second.frames;
    answer.late = found->second.late;
  }
  if (answer.frames < 1) return {};
  // Before the ring is full, just the first n slots hold lags; the rest must stay out of the sort.
  const auto n = static_cast<std::size_t>(std::min<std::int64_t>(answer.frames, kept));
  std::sort(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(n));
  // The nearest rank, ceil(n × 0.95), in whole numbers so that 20 lags give exactly rank 19.
  const std::size_t rank = (n * 95 + 99) / 100;
  // A full ring gives rank 244, thus index 243; a single lag gives rank 1, index 0.
  answer.p95 = lags[std::min(rank - 1, n - 1)];
  return answer;
}

std::optional<StreamBase::InputHealth> ArrivalWatch::lastHealth(
    const StreamBase::InputKey& key) const {
  std::shared_ptr<const StreamBase::InputHealth> health;
  {
    std::lock_guard lock(lock_);
    const auto found = records_.find(key);
    if (found == records_.end()) return std::nullopt;
    health = found->second.health;
  }
  return *health;
}

void ArrivalWatch::drop(const StreamBase::InputKey& key) {
  // Declared before the lock is taken, so the record is destroyed after the lock is released. A
  // later picture or health for the key starts a new record from zero.
  Records::node_type dropped;
  {
    std::lock_guard lock(lock_);
    if (const auto found = records_.find(key); found != records_.end()) {
      dropped = records_.extract(found);
    }
  }
}

}  // namespace InputKit
