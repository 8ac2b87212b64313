/*
 * Keeps the live tick's counters, time windows and shed level together under one lock, so a
 * reading sees them all as of the same tick. Recording updates them in place; a reading copies
 * them out and does the costly part on its copies.
 */
#include "RenderKit/Rendering/Internal/LiveStatistics.h"

#include <mutex>

namespace RenderKit {

LiveStatistics::Levels LiveStatistics::record(const TickRecord& tick) {
  const std::lock_guard guard(lock_);
  const int before = shedding_.level();
  const std::int64_t missed = tick.missed;
  // Skipped frames count as late and repeated too: 2 missed before a late, freshly drawn tick add
  // 3 to `frames`, 3 to `late` and 2 to `repeated`.
  stats_.frames += missed + 1;
  stats_.late += missed + (tick.late ? 1 : 0);
  stats_.repeated += missed + (tick.repeated ? 1 : 0);
  // A tick both late and repeated adds one here, so this can be less than the sum of the two
  // counters.
  stats_.lateOrRepeated += missed + (tick.late || tick.repeated ? 1 : 0);
  if (tick.empty) stats_.poolEmpty += 1;
  window_.add(tick.wall, tick.gpu);
  if (tick.fading) {
    fades_.add(tick.wall, tick.gpu);
    stats_.fadeFrames += 1;
    if (tick.late || tick.repeated) stats_.fadeLateOrRepeated += 1;
  }
  // A repeated picture alone does not count against the tick here; lateness or skipped frames do.
  shedding_.step(tick.n, tick.late || missed > 0);
  return {before, shedding_.level()};
}

void LiveStatistics::count(std::int64_t RenderStats::*counter) {
  const std::lock_guard guard(lock_);
  stats_.*counter += 1;
}

bool LiveStatistics::noteFallback(bool fell) {
  const std::lock_guard guard(lock_);
  if (stats_.showsFallback == fell) return false;
  stats_.showsFallback = fell;
  return true;
}

void LiveStatistics::setHeat(Platform::ThermalState heat) {
  const std::lock_guard guard(lock_);
  shedding_.heat = heat;
}

int LiveStatistics::level() const {
  const std::lock_guard guard(lock_);
  return shedding_.level();
}

RenderStats LiveStatistics::reading() const {
  RenderStats stats;
  TimeWindow window;
  TimeWindow fades;
  {
    const std::lock_guard guard(lock_);
    stats = stats_;
    window = window_;
    fades = fades_;
    stats.shedLevel = shedding_.level();
  }
  // Sorting happens here, off the render thread and outside the lock.
  const TimeWindow::Statistics live = window.times();
  stats.wall = live.wall;
  stats.gpu = live.gpu;
  stats.window = window.count();
  stats.fadeWall = fades.times().wall;
  return stats;
}

}  // namespace RenderKit
