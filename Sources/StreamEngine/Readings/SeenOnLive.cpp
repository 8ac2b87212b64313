/*
 * Groups input kinds by what on Live their sound goes with, as a fixed mapping without state.
 */
#include "StreamEngine/Readings/SeenOnLive.h"

namespace StreamEngine {

SeenOnLive seenOnLive(InputKit::InputConfig::Case kind) {
  using Case = InputKit::InputConfig::Case;
  switch (kind) {
    case Case::soundDevice:
      return SeenOnLive::withItsCamera;
    case Case::file:
    case Case::webPage:
    case Case::ndi:
      return SeenOnLive::withItsPicture;
    case Case::appSound:
      return SeenOnLive::always;
    case Case::camera:
    case Case::image:
    case Case::pages:
    case Case::screen:
      return SeenOnLive::never;
  }
  // Reached only by a value outside the cases above, which then counts as soundless.
  return SeenOnLive::never;
}

}  // namespace StreamEngine
