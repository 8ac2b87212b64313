#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/Ticker.h"

namespace StreamEngine {

// Drives the sound engine from the sound ticker: at every tick it has each 10 ms block that
// fell due mixed, oldest first, catching up after a late tick (at most 100 blocks a tick). The
// sound engine itself hands the blocks to the bus and the listen output.
//
// The tick runs on the ticker's thread, a real-time section that allocates nothing: the block
// times come in a fixed array. There is no stop of its own; its owner stops the ticker.
class MixLoop {
 public:
  MixLoop(std::shared_ptr<SoundKit::SoundEngine> sound, std::shared_ptr<StreamBase::Ticker> ticker);
  ~MixLoop();
  MixLoop(const MixLoop&) = delete;
  MixLoop& operator=(const MixLoop&) = delete;

  // Forgets the last tick, so the first tick after it mixes one block, and starts the ticker
  // at 100 ticks a second.
  void start();

  StreamBase::Ticker& ticker() const { return *ticker_; }

 private:
  void tick(std::int64_t index, const Platform::MediaTime& at);

  const std::shared_ptr<SoundKit::SoundEngine> sound_;
  const std::shared_ptr<StreamBase::Ticker> ticker_;
  // Only on the ticker's thread, and in `start` before the ticker runs.
  std::optional<std::int64_t> last_;
  // What the ticker's handler holds weakly: gone with the loop.
  const std::shared_ptr<MixLoop*> self_;
};

}  // namespace StreamEngine
