/*
 * Takes the container's own stated length first and opens the bytes for the picture track only
 * when that length is unusable, checking the stop token before each of the two steps.
 */
#include "Pellora/PlayingLength.h"

#include <cmath>

#include "Platform/Container/ContainerProbe.h"
#include "Platform/Container/PictureTrackLength.h"

namespace Pellora {

namespace {

// Infinity, not-a-number, zero and negative lengths all become "unknown" here.
std::optional<double> usable(std::optional<double> seconds) {
  if (seconds && std::isfinite(*seconds) && *seconds > 0) return seconds;
  return std::nullopt;
}

}  // namespace

std::optional<double> playingLength(const Platform::MediaSource& recording, std::stop_token stop) {
  if (stop.stop_requested()) return std::nullopt;
  auto facts = Platform::probeContainer(recording);
  if (!facts) return std::nullopt;
  if (auto seconds = usable(facts->seconds)) return seconds;
  if (stop.stop_requested()) return std::nullopt;
  auto bytes = recording.byteSource();
  if (!bytes) return std::nullopt;
  return usable(Platform::pictureTrackSeconds(**bytes));
}

}  // namespace Pellora
