/*
 * Builds input keys and mix plans from plain values, so that a test can state a plan as pairs of
 * key and gain.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "StreamBase/InputKey.h"
#include "StreamBase/MixPlan.h"

namespace SoundKitTests {

inline StreamBase::InputKey key(const char* id, std::int64_t revision = 0) {
  return StreamBase::InputKey(StreamBase::SourceID(id), revision);
}

// A plan of these gains, with a ramp or without.
inline StreamBase::MixPlan plan(std::vector<std::pair<StreamBase::InputKey, float>> gains,
                                std::optional<StreamBase::MixPlan::Ramp> ramp = {}) {
  StreamBase::MixPlan made;
  // emplace keeps the first gain when a key is listed twice.
  for (auto& [k, g] : gains) made.gains.emplace(k, StreamBase::Gain(g));
  made.ramp = ramp;
  return made;
}

}  // namespace SoundKitTests
