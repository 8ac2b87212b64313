#pragma once

#include <cstdint>
#include <optional>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Stream/StreamStatus.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

class StreamEngine;

// A run's once-a-minute counters. The renderer's counts are totals since it started; the
// recording key is there only while a recorder runs, the two stream keys only while a stream
// output runs.
struct Counters {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::counters;

  std::int64_t frames = 0;
  std::int64_t lateOrRepeated = 0;
  // Milliseconds to make one live frame over the renderer's recent window.
  double medianMs = 0;
  double p99Ms = 0;
  std::int64_t poolEmpty = 0;
  int shedLevel = 0;
  std::optional<int> recordingDropped = std::nullopt;
  std::optional<std::int64_t> streamDroppedBeforeEncoder = std::nullopt;
  // Reconnections summed over every destination.
  std::optional<std::int64_t> streamReconnects = std::nullopt;
  // The program's recent loudness, LUFS.
  double loudness = 0;

  Counters() = default;
  // Reads the renderer's statistics once and the sound engine's loudness once.
  Counters(const StreamEngine& engine, const std::optional<OutputKit::Recorder::Status>& recorder,
           const std::optional<OutputKit::StreamStatus>& stream);

  bool operator==(const Counters&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    using C = Counters;
    return StreamBase::describe(
        field("frames", &C::frames), field("lateOrRepeated", &C::lateOrRepeated),
        field("medianMs", &C::medianMs), field("p99Ms", &C::p99Ms),
        field("poolEmpty", &C::poolEmpty), field("shedLevel", &C::shedLevel),
        field("recordingDropped", &C::recordingDropped),
        field("streamDroppedBeforeEncoder", &C::streamDroppedBeforeEncoder),
        field("streamReconnects", &C::streamReconnects), field("loudness", &C::loudness));
  }
};

}  // namespace StreamEngine
