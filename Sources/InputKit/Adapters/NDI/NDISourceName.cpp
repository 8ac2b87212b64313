#include "InputKit/Adapters/NDI/NDISourceName.h"

#include <algorithm>

#include "Platform/Text/ValidText.h"

namespace InputKit {

std::string ndiSourceName(std::string_view slot, std::size_t longest) {
  std::string_view bytes = slot.substr(0, std::min(slot.size(), longest));
  bytes = bytes.substr(0, bytes.find('\0'));
  // A character the end of the name interrupts was cut by the bridge at the slot's length, or
  // sent so by the sender.
  const bool cut = bytes.size() == longest;
  return Platform::validText(
      bytes, cut ? Platform::CutCharacter::dropped : Platform::CutCharacter::replaced);
}

}  // namespace InputKit
