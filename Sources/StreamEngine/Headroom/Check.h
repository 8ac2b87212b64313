#pragma once

#include <filesystem>
#include <optional>

#include "OutputKit/Stream/OutputSize.h"
#include "Platform/Dispatch/Cancellation.h"
#include "RenderKit/Rendering/RenderStats.h"
#include "StreamEngine/Headroom/Reading.h"

namespace StreamEngine::Headroom {

// The machine check of a picture size: for a while it runs a pipeline of its own at that size
// and measures how the computer keeps up. Thirty times a second a renderer on the processor
// draws four full-HD test inputs into the canvas's quarters under a line of words; every
// program picture goes to a recorder at high quality and to two test encoders, one at the size
// and one at 1080p, as a stream would encode it. No sound, no network; nothing of the studio's
// engine is touched.
//
// The check first warms up for a quarter of `seconds` (at most 5 s), then measures for
// `seconds`, stops everything (the feeding, the renderer, the recorder, waited for at most 15 s
// so that a hung disk cannot hold it, and the test encoders) and removes its test folder, a
// fresh "tessary-headroom-<UUID>" inside `folder`. It reports no errors: a test folder that
// cannot be made, a recorder that refuses to start or a folder that cannot be removed only show
// in the figures. A test encoder counts as keeping up when `encoderKeptUp` says so: with a
// hardware encoder, or with pictures it encoded in the stream's own software encoder; one whose
// encoder could not be made, or that was never fed, does not.
//
// Cancelling only cuts the waits short: the check still measures what it has, stops and cleans
// up in the same order, and returns its reading.
//
// It runs on the calling thread and blocks it for a little more than the warm-up and `seconds`:
// call it from a worker, never from the main queue. `resourceFolder` is the application's
// resource folder, where the words font it brings lies; without one the words are drawn in the
// bold interface face.
Reading check(OutputKit::OutputSize size, double seconds, const std::filesystem::path& folder,
              const Platform::Cancellation& cancellation = {},
              const std::optional<std::filesystem::path>& resourceFolder = std::nullopt);

// Late or repeated live frames per hundred drawn between two readings of the renderer's
// statistics; with no frame drawn in between, per hundred of one.
double lateShare(const RenderKit::RenderStats& before, const RenderKit::RenderStats& after);

}  // namespace StreamEngine::Headroom
