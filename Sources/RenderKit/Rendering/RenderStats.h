#pragma once

#include <cstdint>
#include <unordered_map>

#include "StreamBase/InputKey.h"

namespace RenderKit {

// Every reading of the renderer at one moment. Counters are totals since the renderer was made
// and are never reset.
struct RenderStats {
  // Statistics of a window of recent times, in milliseconds.
  struct Times {
    double median = 0;
    double p99 = 0;
    double worst = 0;

    bool operator==(const Times&) const = default;
  };

  // Live frame slots: each live tick counts itself and the frame indices the clock skipped
  // before it.
  std::int64_t frames = 0;
  // Slots that were late: every skipped index, plus each tick that ended more than one frame
  // period after its frame's time.
  std::int64_t late = 0;
  // Slots that showed the previous picture again: every skipped index, plus each tick whose
  // picture was not freshly drawn.
  std::int64_t repeated = 0;
  // Slots that were late or repeated, each counted once.
  std::int64_t lateOrRepeated = 0;
  // Tick durations and the drawing's processor time per tick, over the live window.
  Times wall;
  Times gpu;
  // Ticks in the live window, 0 to 1800.
  int window = 0;
  // Tick durations over the ticks drawn while a transition ran.
  Times fadeWall;
  std::int64_t fadeFrames = 0;
  // Of those, the ticks that were late or not freshly drawn (skipped indices do not count here).
  std::int64_t fadeLateOrRepeated = 0;
  std::int64_t nextFrames = 0;
  // Next pictures left out while the Next preview had a sink.
  std::int64_t nextSkipped = 0;
  std::int64_t stills = 0;
  std::int64_t movingFrames = 0;
  std::int64_t thumbnails = 0;
  // 0, 1 or 2 at the moment of the reading.
  int shedLevel = 0;
  // The live picture shows its fallback, because every picture input of its scene is gone.
  bool showsFallback = false;
  // Live ticks that found no free picture in the program pool.
  std::int64_t poolEmpty = 0;
  // Graphic-cache lookups that found no picture for their key.
  std::int64_t graphicMisses = 0;
  // Requests for missing graphics that the live tick could not hand over because their ring
  // was full (the next frame asks again).
  std::int64_t graphicAsksDropped = 0;
  // Per input that has any: pictures that arrived stamped earlier than the last live frame drawn.
  std::unordered_map<StreamBase::InputKey, int> lateArrivals;
  // Per input that has any: pictures not tagged BT.709.
  std::unordered_map<StreamBase::InputKey, int> offColour;
  // Off-air warm-up draws of new plans that produced a picture.
  std::int64_t warmed = 0;
  // The render thread has real-time scheduling.
  bool realTime = false;

  bool operator==(const RenderStats&) const = default;
};

}  // namespace RenderKit
