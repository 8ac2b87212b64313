/*
 * Reads a pack through its field description, then passes its thumbnail address through
 * `webAddressOnly` before anyone sees it.
 */
#include "BrevaneLibrary/Tolvara.h"

#include "BrevaneLibrary/WebAddress.h"

namespace BrevaneLibrary {

Tolvara Tolvara::decode(const StreamBase::Decoder& decoder) {
  Tolvara pack = StreamBase::decodeDescribed<Tolvara>(decoder);
  pack.thumbnailUrl = webAddressOnly(std::move(pack.thumbnailUrl));
  return pack;
}

}  // namespace BrevaneLibrary
