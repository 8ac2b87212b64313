/*
 * Gathers one counters record from the engine and from the recorder and stream statuses, if given.
 */
#include "StreamEngine/Records/Counters.h"

#include "StreamEngine/Engine/StreamEngine.h"

namespace StreamEngine {

Counters::Counters(const StreamEngine& engine,
                   const std::optional<OutputKit::Recorder::Status>& recorder,
                   const std::optional<OutputKit::StreamStatus>& stream) {
  // A single snapshot feeds all the picture figures, so they belong to the same reading.
  const RenderKit::RenderStats stats = engine.renderer().stats();
  frames = stats.frames;
  lateOrRepeated = stats.lateOrRepeated;
  medianMs = stats.wall.median;
  p99Ms = stats.wall.p99;
  poolEmpty = stats.poolEmpty;
  shedLevel = stats.shedLevel;
  if (recorder) recordingDropped = recorder->droppedPictures;
  if (stream) {
    streamDroppedBeforeEncoder = stream->droppedBeforeEncoder;
    // Destinations with 2 and 1 reconnects give 3; a stream without destinations gives 0, not an
    // absent value.
    std::int64_t reconnects = 0;
    for (const OutputKit::DestinationStatus& destination : stream->destinations) {
      reconnects += destination.reconnects;
    }
    streamReconnects = reconnects;
  }
  loudness = engine.sound().loudness().recent;
}

}  // namespace StreamEngine
