#pragma once

#include "InputKit/Contract/InputConfig.h"

namespace StreamEngine {

// When a source's sound belongs to something viewers see on Live, by the kind of its
// configuration (never while Live shows the holding slide).
enum class SeenOnLive {
  // A sound device: while the camera it is paired with is shown.
  withItsCamera,
  // A video file, a web page, an NDI source: while its own picture is shown.
  withItsPicture,
  // An app's sound: always.
  always,
  // Cameras, pictures, pages and screens carry no sound of their own.
  never,
};

SeenOnLive seenOnLive(InputKit::InputConfig::Case kind);

}  // namespace StreamEngine
