/*
 * Builds one sentence from the caller's name for the source and an ending picked by the reason it
 * is unheard.
 */
#include "SoundKit/Engine/NotHeard.h"

namespace SoundKit {

std::string NotHeard::sentence(std::string_view name) const {
  std::string text = "Viewers cannot hear ";
  text += name;
  switch (reason) {
    case Reason::silent:
      text += ": it has been silent for 10 seconds.";
      break;
    case Reason::missing:
      text += ": it is not connected.";
      break;
  }
  return text;
}

}  // namespace SoundKit
