#pragma once

#include <stop_token>
#include <vector>

#include "Platform/Container/MediaSource.h"
#include "Platform/Draw/Image.h"

namespace Pellora::RecordingFrames {

// Seconds either side of the asked time within which a single picture may lie.
inline constexpr double frameTolerance = 0.1;

// A time a picture is asked for, and the seconds either side within which it may lie.
struct Moment {
  double seconds = 0;
  double tolerance = 0;

  bool operator==(const Moment&) const = default;
};

// A picture of the recording within `frameTolerance` of the time, upright as the recording is
// shown and at most `width` pixels wide (never enlarged; the height keeps the aspect ratio).
// Of the pictures within the tolerance it is the first the reader reaches from the key picture
// before the time, so that little is decoded. None when no picture lies within the tolerance,
// when the time is not a finite number or `width` is below 1, when the file is not a regular
// file with video that can be read, or when the token asks. Blocks: call it on a worker
// thread, never on the main queue.
Platform::Image::Ref frame(const Platform::MediaSource& recording, double seconds, double width,
                           std::stop_token stop = {});

// The moments of a strip of `count` pictures along `duration` seconds: the middle of each of
// `count` equal slices, with half a slice either side. Empty when `count` is not above 0 or
// `duration` is not a finite number above 0.
std::vector<Moment> stripMoments(int count, double duration);

// The pictures at `stripMoments`, in time order, each made as `frame` makes one (within its
// moment's tolerance) and null in its place when none can be made; read through one reader, one
// picture after the other. Empty for no moments, and when the token asks before the strip is
// finished. Blocks: call it on a worker thread, never on the main queue.
std::vector<Platform::Image::Ref> strip(const Platform::MediaSource& recording, int count,
                                        double duration, double width, std::stop_token stop = {});

}  // namespace Pellora::RecordingFrames
