/*
 * Decodes a background or a pack through its field description, then passes its one web address
 * through `webAddressOnly`, so every value these two functions return carries the filtered
 * address.
 */
#include "BrevaneLibrary/Background.h"

#include "BrevaneLibrary/WebAddress.h"

namespace BrevaneLibrary {

Background Background::decode(const StreamBase::Decoder& decoder) {
  Background background = StreamBase::decodeDescribed<Background>(decoder);
  background.thumbnailUrl = webAddressOnly(std::move(background.thumbnailUrl));
  return background;
}

BackgroundPack BackgroundPack::decode(const StreamBase::Decoder& decoder) {
  BackgroundPack pack = StreamBase::decodeDescribed<BackgroundPack>(decoder);
  pack.coverUrl = webAddressOnly(std::move(pack.coverUrl));
  return pack;
}

}  // namespace BrevaneLibrary
