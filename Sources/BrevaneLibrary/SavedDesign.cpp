/*
 * Decodes a saved design by hand, so that an absent title gets a default and the thumbnail address
 * is filtered before it is stored.
 */
#include "BrevaneLibrary/SavedDesign.h"

#include "BrevaneLibrary/WebAddress.h"

namespace BrevaneLibrary {

SavedDesign SavedDesign::decode(const StreamBase::Decoder& decoder) {
  SavedDesign design;
  design.id = decoder.decode<std::string>("id");
  design.title = decoder.decodeIfPresent<std::string>("title").value_or(untitled);
  design.thumbnailUrl = webAddressOnly(decoder.decodeIfPresent<std::string>("thumbnailUrl"));
  return design;
}

}  // namespace BrevaneLibrary
