#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "InputKit/Contract/ArrivalLag.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// The sink every input is started into: it passes every call on to the sink it wraps and notes
// on the way, per key, how late each picture arrives against the time it carries and the last
// health the input told. Inputs call it from their own threads, many at once; the runtime
// reads it from the main queue.
class ArrivalWatch final : public StreamBase::InputSink {
 public:
  using Clock = std::function<Platform::MediaTime()>;

  // Pictures later than this are counted as late.
  static constexpr double lateAfter = 0.1;
  // How many of the latest lags a key keeps for its percentile.
  static constexpr std::size_t kept = 256;

  // The clock is the host clock unless another is given.
  explicit ArrivalWatch(std::shared_ptr<StreamBase::InputSink> next, Clock now = {});

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override;
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override;
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override;
  void blank(bool blanked, const StreamBase::InputKey& from) override;

  // The nearest-rank 95th percentile of the key's latest lags, with its counts; all 0 for a
  // key without a record.
  ArrivalLag lag(const StreamBase::InputKey& key) const;
  // The last health the key told: `starting` when it delivered only pictures so far; none
  // without a record.
  std::optional<StreamBase::InputHealth> lastHealth(const StreamBase::InputKey& key) const;
  // Forgets the key, once its input has stopped or was replaced.
  void drop(const StreamBase::InputKey& key);

 private:
  struct Record {
    std::shared_ptr<const StreamBase::InputHealth> health;  // made outside the lock
    std::array<double, kept> lags{};
    std::int64_t frames = 0;
    std::int64_t late = 0;
  };
  struct KeyOrder {
    bool operator()(const StreamBase::InputKey& a, const StreamBase::InputKey& b) const {
      if (a.id != b.id) return a.id < b.id;
      return a.revision < b.revision;
    }
  };
  using Records = std::map<StreamBase::InputKey, Record, KeyOrder>;

  // Runs `note` on the key's record under the lock, making the record first (outside the
  // lock) when the key has none.
  template <typename Note>
  void noting(const StreamBase::InputKey& key, Note&& note);

  std::shared_ptr<StreamBase::InputSink> next_;
  Clock now_;
  mutable Platform::UnfairLock lock_;
  Records records_;
};

}  // namespace InputKit
