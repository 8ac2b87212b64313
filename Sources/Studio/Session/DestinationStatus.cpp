/*
 * Maps a stream output's row to the light, word and sentence shown for a destination. A missing
 * row and an idle one look the same.
 */
#include "Studio/Session/DestinationStatus.h"

namespace Studio {

DestinationStatus DestinationStatus::of(const std::optional<OutputKit::DestinationStatus>& row) {
  using Case = OutputKit::OutputState::Case;
  if (!row) return {Light::ready, "Ready", std::nullopt};
  const OutputKit::OutputState& state = row->state;
  switch (state.kind()) {
    case Case::idle:
      return {Light::ready, "Ready", std::nullopt};
    case Case::starting:
      return {Light::reconnecting, "Connecting", std::nullopt};
    case Case::running:
      return {Light::sending, "Sending", std::nullopt};
    case Case::reconnecting:
      return {Light::reconnecting, "Reconnecting, try " + std::to_string(state.attempt()),
              row->sentence};
    // The sentence for a failure comes from the state itself, while reconnecting and ended rows
    // carry theirs beside the state.
    case Case::failed:
      return {Light::failed, "Failed", state.sentence()};
    case Case::endedByPlatform:
      return {Light::failed, "Ended", row->sentence};
  }
  return {Light::ready, "Ready", std::nullopt};
}

}  // namespace Studio
