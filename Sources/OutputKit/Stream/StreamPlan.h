#pragma once

#include <cstdint>

#include "OutputKit/Stream/StreamQuality.h"
#include "StreamBase/CanvasSize.h"

namespace OutputKit {

// The live stream's fixed numbers, and the rule that fits the program picture into the box of
// an output size.
class StreamPlan {
 public:
  StreamPlan() = delete;

  // The sound's bit rate, also the allowance for sound added to every video bit rate wherever a
  // connection's needs are reckoned.
  static constexpr std::int64_t audioBitRate = 128'000;
  // The longest interval between key frames.
  static constexpr int keyframeSeconds = 2;
  // How much picture may wait for one encoder (12 pictures at 30 a second). A busy machine's
  // scheduler can keep an encoder's threads waiting for a tenth of a second or more several
  // times a minute; this rides that out, and the encoder, faster than real time, catches up
  // within a second. Pictures wait only while the encoder is behind, so the stream is late by
  // no more than this, and only then.
  static constexpr double encoderBacklogSeconds = 0.4;
  // A connection that has had data waiting but taken almost none for longer than this is cut.
  static constexpr double stallSeconds = 4.0;
  // Refusals that keep coming this long after a destination published mean the platform ended
  // the stream (times the retry scale).
  static constexpr double endedAfterSeconds = 60.0;
  // After a reconnection, timestamps carry on from the stream's time zero.
  static constexpr bool timestampsCarryOn = true;

  // Seconds before reconnect attempt `attempt` (counted from 1): 1, 2, 4, 8, then 15 for every
  // later attempt. Attempts below 1 wait as the first.
  static double retryDelay(int attempt);
  // The lowest video bit rate of a preset: 1,000,000 for standard, 500,000 for slow internet.
  static std::int64_t lowestBitRate(StreamQuality quality);
  // The encoded size of a width × height picture in the box: scaled down to fit (never
  // enlarged), each side cut to a whole and then an even number of pixels, and at least 2, so
  // that even a tiny or empty picture gives a valid size.
  static StreamBase::CanvasSize size(std::int64_t width, std::int64_t height,
                                     const StreamBase::CanvasSize& within);
  // The same in the box of the preset's largest picture.
  static StreamBase::CanvasSize size(std::int64_t width, std::int64_t height,
                                     StreamQuality quality);
};

}  // namespace OutputKit
