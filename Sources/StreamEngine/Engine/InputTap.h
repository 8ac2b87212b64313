#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"

namespace StreamEngine {

// The input sink between the inputs' arrival watch and the compositor. It lets through only the
// inputs the engine needs, measures each input's picture at most once a second (a look value
// and a black verdict) and hands the pictures of one chosen input to a watcher as well, and
// those of the one web page being browsed to a second watcher.
//
// The sink calls come from every input's delivery thread at once; the engine changes the
// allowed set, the measurements and the watchers from the main queue. Each of the four has an
// `UnfairLock` of its own, held only to read or exchange a few words: never while the
// compositor, a measure or the watcher is called, and never while memory is made or freed.
class InputTap final : public StreamBase::InputSink {
 public:
  using Keys = std::unordered_set<StreamBase::InputKey>;
  using Look = std::function<std::uint64_t(const Platform::PixelBuffer&)>;
  using Black = std::function<bool(const Platform::PixelBuffer&)>;
  using Pictures = std::function<void(const StreamBase::VideoFrame&)>;
  using Clock = std::function<Platform::MediaTime()>;

  // One input's last measurement: when (seconds of the picture's host time), its look (none
  // without a look measure) and its black verdict (none without a black test).
  struct Measurement {
    double time = 0;
    std::optional<std::uint64_t> look;
    std::optional<bool> black;
  };

  // Stills are measured at `now`, the host clock unless a test gives another.
  InputTap(std::shared_ptr<StreamBase::InputSink> next, Look look, Black black, Clock now = {});

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override;
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override;
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override;
  void blank(bool blanked, const StreamBase::InputKey& from) override;

  // Main queue: the inputs let through from now on.
  void allow(Keys keys);
  // Main queue: forgets the input's measurement.
  void forget(const StreamBase::InputKey& key);
  // Main queue: from the next picture on, the pictures of `key` also go to `pictures`; none
  // hands them to nobody.
  void watch(std::optional<StreamBase::InputKey> key, Pictures pictures);
  // Main queue: the same for the page being browsed, beside the watcher above.
  void watchBrowsed(std::optional<StreamBase::InputKey> key, Pictures pictures);

  std::optional<Measurement> measurement(const StreamBase::InputKey& key) const;
  std::optional<std::uint64_t> look(const StreamBase::InputKey& key) const;
  std::optional<bool> isBlack(const StreamBase::InputKey& key) const;

 private:
  struct Watcher {
    StreamBase::InputKey key;
    Pictures pictures;
  };
  using Looks = std::unordered_map<StreamBase::InputKey, Measurement>;

  using Watching = std::shared_ptr<const Watcher>;

  bool isAllowed(const StreamBase::InputKey& key) const;
  static void exchange(Platform::UnfairLock& lock, Watching& watching,
                       std::optional<StreamBase::InputKey> key, Pictures pictures);
  static void hand(Platform::UnfairLock& lock, const Watching& watching,
                   const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from);
  void sample(const Platform::PixelBuffer& pixels, const StreamBase::InputKey& key, double time);

  const std::shared_ptr<StreamBase::InputSink> next_;
  const Look looker_;
  const Black blacker_;
  const Clock now_;

  mutable Platform::UnfairLock looksLock_;
  Looks looks_;
  mutable Platform::UnfairLock allowedLock_;
  Keys allowed_;
  mutable Platform::UnfairLock watcherLock_;
  Watching watcher_;
  mutable Platform::UnfairLock browsedLock_;
  Watching browsed_;
};

}  // namespace StreamEngine
