#pragma once

#include <cstdint>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Power/ThermalState.h"
#include "RenderKit/Rendering/RenderStats.h"
#include "RenderKit/Rendering/Shedding.h"
#include "RenderKit/Rendering/TimeWindow.h"

namespace RenderKit {

// The renderer's counters, the windows of recent tick times, the shed level and whether the
// live picture shows its fallback, under a small lock of their own. The render thread records
// each tick in place; sorting the windows happens only when a reading is asked for.
class LiveStatistics {
 public:
  // One live tick as the statistics see it.
  struct TickRecord {
    std::int64_t n;
    std::int64_t missed;  // frame indices skipped before it
    bool late;            // it ended more than one frame period after its frame's time
    bool repeated;        // its picture was not freshly drawn
    bool empty;           // the programme pool gave no picture
    bool fading;          // a transition ran
    double wall;          // seconds from the tick's start through delivery
    double gpu;           // the drawing's processor seconds
  };
  struct Levels {
    int before;
    int after;
  };

  // The render thread: counts the tick and steps the shed level.
  Levels record(const TickRecord& tick);
  // One more of a counter.
  void count(std::int64_t RenderStats::*counter);
  // Whether the live picture's fallback state changed.
  bool noteFallback(bool fell);
  void setHeat(Platform::ThermalState heat);
  int level() const;
  // The counters, the windows' statistics and the shed level; the fields that other parts
  // keep are left for the caller.
  RenderStats reading() const;

 private:
  mutable Platform::UnfairLock lock_;
  RenderStats stats_;  // the counters; the computed fields are filled by `reading`
  TimeWindow window_;
  TimeWindow fades_;
  Shedding shedding_;
};

}  // namespace RenderKit
