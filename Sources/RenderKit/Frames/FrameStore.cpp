#include "RenderKit/Frames/FrameStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/Media/PooledBuffers.h"
#include "StreamBase/Latency.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using Platform::PixelBuffer;
using StreamBase::InputKey;

// Frames kept per input.
constexpr std::size_t mostFrames = 10;
// Frames are kept for this long before the newest one, plus one older frame.
constexpr double window = 2.0 / 15;
static_assert(window == 0.13333333333333333);
// A frame this close after the newest kept one adds nothing.
constexpr double closestSpacing = 0.012;
// Frames in the source's buffers that make the store copy the oldest of them.
constexpr std::size_t uncopiedToCopy = 3;
// Frames left in the source's buffers.
constexpr std::size_t uncopiedToStay = uncopiedToCopy - 1;
// Buffers of an input's own pool.
constexpr int poolLimit = 12;
// The blank fade moves this much a second.
constexpr double fadeRate = 4;
// Within this distance of a frame boundary the lane decides on which side the choice falls.
constexpr double laneReach = 0.1;

}  // namespace

// Buffers and pools let go only after the lock is left, so that their release (which may free
// large pictures or run a source's own release) never holds up the render thread; buffers that
// readers still hold and whose last release would free them are retired instead. One operation lets
// go of at most its still, every kept frame, the source buffers of its copies and one pool.
class FrameStore::Released {
 public:
  explicit Released(Platform::RetiredReferences<PixelBuffer>& retired) : retired_(retired) {}
  // A pooled buffer is not kept: a reader's release hands it back to its pool and frees nothing,
  // and keeping it until a later report could starve a source with few buffers of the very
  // buffer its next frame needs.
  ~Released() {
    retired_.retire(buffers_,
                    [](const PixelBuffer::Ref& buffer) { return !Platform::isPooled(buffer); });
  }
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;

  void add(PixelBuffer::Ref buffer) {
    if (!buffer) return;
    TESSARY_PRECONDITION(count_ < buffers_.size(), "too many buffers let go at once");
    buffers_[count_++] = std::move(buffer);
  }
  void add(std::shared_ptr<const FramePool> pool) { pool_ = std::move(pool); }

 private:
  Platform::RetiredReferences<PixelBuffer>& retired_;
  std::array<PixelBuffer::Ref, 2 * mostFrames + 1> buffers_;
  std::size_t count_ = 0;
  std::shared_ptr<const FramePool> pool_;
};

// One frame to copy out of the source's buffer.
struct FrameStore::Job {
  MediaTime time;
  PixelBuffer::Ref source;
  PixelBuffer::Ref copy;
};

FrameStore::Input::Input() { frames.reserve(mostFrames + 1); }

void FrameStore::video(const StreamBase::VideoFrame& frame, const InputKey& key) {
  TESSARY_PRECONDITION(frame.pixels != nullptr && frame.time.valid,
                       "a video frame has pixels and a valid time");
  const bool offColour = !isRec709(*frame.pixels);
  // Copies the readers have let go of go back to the pool before this frame's copies need it.
  retired_.sweep();
  Released released(retired_);
  std::shared_ptr<const FramePool> pool;
  std::array<Job, mostFrames> jobs;
  std::size_t jobCount = 0;
  {
    const std::lock_guard guard(lock_);
    Input& input = state_.inputs.try_emplace(key).first->second;
    if (state_.drawn && frame.time < *state_.drawn) input.lateArrivals += 1;
    if (offColour) input.offColour += 1;
    released.add(std::exchange(input.still, nullptr));
    input.lostSince.reset();
    if (!input.frames.empty() && !(frame.time > input.frames.back().time)) return;

    const std::int64_t index = input.fit.add(frame.time.seconds());
    if (!input.frames.empty()) {
      const Entry& newest = input.frames.back();
      const double gap = input.fit.settled() ? input.fit.fitted()->period *
                                                   static_cast<double>(index - newest.index)
                                             : frame.time.seconds(newest.time);
      if (gap < closestSpacing) return;
    }
    input.frames.push_back(Entry{frame.time, index, frame.pixels, false});

    // Everything older than the window goes, except the newest of it, which stays as the
    // picture for times just before the window.
    const MediaTime cutoff = frame.time.advanced(-window);
    const auto inWindow = std::find_if(input.frames.begin(), input.frames.end(),
                                       [&](const Entry& entry) { return entry.time >= cutoff; });
    if (inWindow - input.frames.begin() >= 2) {
      for (auto entry = input.frames.begin(); entry != inWindow - 1; ++entry) {
        released.add(std::move(entry->pixels));
      }
      input.frames.erase(input.frames.begin(), inWindow - 1);
    }
    while (input.frames.size() > mostFrames) {
      released.add(std::move(input.frames.front().pixels));
      input.frames.erase(input.frames.begin());
    }

    // Every frame older than the two newest that is still in the source's buffer is copied,
    // oldest first: normally the one frame that has just become third newest, after a spell
    // without buffers the whole backlog, so the source gets its buffers back at once.
    const auto uncopied = std::count_if(input.frames.begin(), input.frames.end(),
                                        [](const Entry& entry) { return !entry.own; });
    if (static_cast<std::size_t>(uncopied) >= uncopiedToCopy) {
      for (const Entry& entry : input.frames) {
        if (!entry.own && jobCount + uncopiedToStay < static_cast<std::size_t>(uncopied)) {
          jobs[jobCount++] = Job{entry.time, entry.pixels, nullptr};
        }
      }
      const PixelBuffer& source = *jobs[0].source;
      if (!input.pool || input.pool->width() != source.width() ||
          input.pool->height() != source.height() || input.pool->format() != source.format()) {
        released.add(std::exchange(
            input.pool, std::make_shared<const FramePool>(source.width(), source.height(),
                                                          source.format(), poolLimit)));
      }
      pool = input.pool;
    }
  }

  std::size_t copied = 0;
  for (; copied < jobCount; ++copied) {
    Job& job = jobs[copied];
    auto buffer = pool->next();
    // Without a buffer, or for a frame of another size than the pool's, the frames stay in the
    // source's buffers; the next arrival tries again.
    if (!buffer || !copy(*job.source, *buffer)) break;
    job.copy = std::move(buffer);
  }
  if (copied == 0) return;

  const std::lock_guard guard(lock_);
  const auto found = state_.inputs.find(key);
  if (found == state_.inputs.end()) return;
  auto& frames = found->second.frames;
  for (std::size_t index = 0; index < copied; ++index) {
    Job& job = jobs[index];
    const auto entry = std::find_if(frames.begin(), frames.end(), [&](const Entry& kept) {
      return kept.time == job.time && !kept.own;
    });
    // Trimmed, forgotten or replaced by a still in the meantime: the copy is dropped.
    if (entry == frames.end()) continue;
    released.add(std::exchange(entry->pixels, std::move(job.copy)));
    entry->own = true;
  }
}

void FrameStore::still(const std::optional<StreamBase::VideoFrame>& frame, const InputKey& key) {
  TESSARY_PRECONDITION(!frame || frame->pixels != nullptr, "a still has pixels");
  const bool offColour = frame && !isRec709(*frame->pixels);
  Released released(retired_);
  const std::lock_guard guard(lock_);
  Input& input = state_.inputs.try_emplace(key).first->second;
  for (Entry& entry : input.frames) released.add(std::move(entry.pixels));
  input.frames.clear();
  released.add(std::exchange(input.still, frame ? frame->pixels : nullptr));
  if (frame) input.lostSince.reset();
  if (offColour) input.offColour += 1;
}

void FrameStore::health(const StreamBase::InputHealth& health, const InputKey& key,
                        MediaTime time) {
  using Case = StreamBase::InputHealth::Case;
  const std::lock_guard guard(lock_);
  Input& input = state_.inputs.try_emplace(key).first->second;
  input.health = health;
  switch (health.kind()) {
    case Case::noSignal:
    case Case::failed:
      // The time of the first report of a loss stays.
      if (!input.lostSince) input.lostSince = time;
      break;
    case Case::receiving:
      input.lostSince.reset();
      break;
    case Case::starting:
    case Case::needsPermission:
      break;
  }
}

void FrameStore::blank(bool black, const InputKey& key, MediaTime time) {
  const std::lock_guard guard(lock_);
  Input& input = state_.inputs.try_emplace(key).first->second;
  const double level = lostTooLong(input, time) ? 1 : fadeLevel(input, time);
  // A reversal continues from the level reached; a repeated report changes nothing.
  if (black && !input.blankSince) {
    input.blankSince = time.advanced(-level / fadeRate);
    input.shownSince.reset();
  } else if (!black && input.blankSince) {
    input.shownSince = time.advanced(-(1 - level) / fadeRate);
    input.blankSince.reset();
  }
}

PixelBuffer::Ref FrameStore::picture(const InputKey& key, std::optional<MediaTime> time) {
  const std::lock_guard guard(lock_);
  const auto found = state_.inputs.find(key);
  if (found == state_.inputs.end()) return nullptr;
  Input& input = found->second;
  if (input.still) return input.still;
  const auto& frames = input.frames;
  if (!time) return frames.empty() ? nullptr : frames.back().pixels;

  // The newest frame stamped at or before the time, else the oldest.
  const auto byStamp = [&]() -> PixelBuffer::Ref {
    const auto later = std::find_if(frames.begin(), frames.end(),
                                    [&](const Entry& entry) { return entry.time > *time; });
    if (later != frames.begin()) return std::prev(later)->pixels;
    return frames.empty() ? nullptr : frames.front().pixels;
  };
  if (!input.fit.settled()) return byStamp();

  // The input's frame number at the time, on its fitted line.
  const StampFit::Line& line = *input.fit.fitted();
  const double position =
      (time->seconds() - line.time) / line.period + static_cast<double>(line.index);
  const Choice choice = pick(position, input.lane);
  // Only a later time moves the lane, so a preview of an earlier time leaves the live choice.
  if (!input.pickedAt || *time > *input.pickedAt) {
    input.lane = choice.lane;
    input.pickedAt = time;
  }
  const auto later = std::find_if(frames.begin(), frames.end(),
                                  [&](const Entry& entry) { return entry.index > choice.index; });
  if (later == frames.begin()) return frames.empty() ? nullptr : frames.front().pixels;
  // Numbers given before the line was trusted skip no lost frame, so a line through them can
  // point frames away from their stamps: the chosen frame must lie within half a frame of the
  // stamps, or the pictures would run ahead of the sound or behind it.
  const double reach = line.period / 2;
  const Entry& chosen = *std::prev(later);
  const bool early = chosen.time.seconds(*time) > reach;
  const bool stale = later != frames.end() && time->seconds(later->time) >= reach;
  return early || stale ? byStamp() : chosen.pixels;
}

double FrameStore::blankLevel(const InputKey& key, MediaTime time) const {
  const std::lock_guard guard(lock_);
  const Input* input = find(key);
  return input ? fadeLevel(*input, time) : 0;
}

bool FrameStore::hasPicture(const InputKey& key, MediaTime time) const {
  const std::lock_guard guard(lock_);
  const Input* input = find(key);
  if (!input || (!input->still && input->frames.empty())) return false;
  return !lostTooLong(*input, time);
}

void FrameStore::noteDrawn(MediaTime stamp) {
  const std::lock_guard guard(lock_);
  state_.drawn = stamp;
}

std::optional<double> FrameStore::rate(const InputKey& key) const {
  const std::lock_guard guard(lock_);
  const Input* input = find(key);
  if (!input || input->still || !input->fit.settled()) return std::nullopt;
  const StampFit::Line& line = *input->fit.fitted();
  const auto& anchor = input->fit.anchor();
  // Over the whole stretch since the fit last started, once it is long enough.
  if (anchor && line.time - anchor->time >= 2 && anchor->index < line.index) {
    return static_cast<double>(line.index - anchor->index) / (line.time - anchor->time);
  }
  return 1 / line.period;
}

std::optional<StreamBase::PixelSize> FrameStore::pictureSize(const InputKey& key) const {
  const std::lock_guard guard(lock_);
  const Input* input = find(key);
  if (!input) return std::nullopt;
  const PixelBuffer* shown =
      input->still ? input->still.get()
                   : (input->frames.empty() ? nullptr : input->frames.back().pixels.get());
  if (!shown) return std::nullopt;
  return StreamBase::PixelSize{static_cast<double>(shown->width()),
                               static_cast<double>(shown->height())};
}

std::unordered_map<InputKey, int> FrameStore::lateArrivals() const {
  return counts(&Input::lateArrivals);
}

std::unordered_map<InputKey, int> FrameStore::offColour() const {
  return counts(&Input::offColour);
}

std::unordered_map<InputKey, int> FrameStore::counts(int Input::*counter) const {
  const std::lock_guard guard(lock_);
  std::unordered_map<InputKey, int> counted;
  for (const auto& [key, input] : state_.inputs) {
    if (input.*counter > 0) counted.emplace(key, input.*counter);
  }
  return counted;
}

void FrameStore::forget(const InputKey& key) {
  Released released(retired_);
  decltype(state_.inputs)::node_type gone;
  const std::lock_guard guard(lock_);
  gone = state_.inputs.extract(key);
  if (!gone) return;
  Input& input = gone.mapped();
  for (Entry& entry : input.frames) released.add(std::move(entry.pixels));
  released.add(std::move(input.still));
  released.add(std::move(input.pool));
}

const FrameStore::Input* FrameStore::find(const InputKey& key) const {
  const auto found = state_.inputs.find(key);
  return found == state_.inputs.end() ? nullptr : &found->second;
}

bool FrameStore::isRec709(const PixelBuffer& buffer) {
  const Platform::ColourTags& tags = buffer.colourTags();
  return tags.primaries == Platform::ColourPrimaries::bt709 &&
         tags.transferFunction == Platform::TransferFunction::bt709;
}

FrameStore::Choice FrameStore::pick(double position, std::optional<double> lane) {
  const double nearest = std::round(position);
  double choice = std::floor(position);
  if (std::abs(position - nearest) < laneReach && lane) {
    // Near a boundary the side nearer the previous phase wins; a tie keeps the later frame.
    const double offset = position - nearest;
    choice = std::abs(offset - *lane) <= std::abs(offset + 1 - *lane) ? nearest : nearest - 1;
  }
  return {static_cast<std::int64_t>(choice), position - choice};
}

bool FrameStore::copy(const PixelBuffer& source, PixelBuffer& destination) {
  if (source.width() != destination.width() || source.height() != destination.height() ||
      source.format() != destination.format()) {
    return false;
  }
  for (int index = 0; index < source.planeCount(); ++index) {
    const Platform::PixelPlane& from = source.plane(index);
    const Platform::PixelPlane& to = destination.plane(index);
    const auto rows = static_cast<std::size_t>(from.rows);
    if (from.bytesPerRow == to.bytesPerRow) {
      std::memcpy(to.data, from.data, from.bytesPerRow * rows);
    } else {
      const std::size_t row = std::min(from.bytesPerRow, to.bytesPerRow);
      for (std::size_t y = 0; y < rows; ++y) {
        std::memcpy(to.data + y * to.bytesPerRow, from.data + y * from.bytesPerRow, row);
      }
    }
  }
  destination.setColourTags(source.colourTags());
  return true;
}

double FrameStore::fadeLevel(const Input& input, MediaTime time) {
  double level = 0;
  if (input.blankSince) {
    level = fadeRate * time.seconds(*input.blankSince);
  } else if (input.shownSince) {
    level = 1 - fadeRate * time.seconds(*input.shownSince);
  }
  return std::clamp(level, 0.0, 1.0);
}

bool FrameStore::lostTooLong(const Input& input, MediaTime time) {
  return input.lostSince && time.seconds(*input.lostSince) >= StreamBase::Latency::holdLastFrame;
}

}  // namespace RenderKit
