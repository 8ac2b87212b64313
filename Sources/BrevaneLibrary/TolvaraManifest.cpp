#include "BrevaneLibrary/TolvaraManifest.h"

#include <exception>

#include "BrevaneLibrary/SnakeCase.h"
#include "StreamBase/Coding/Codec.h"

namespace BrevaneLibrary {

std::optional<TolvaraManifest> TolvaraManifest::decode(std::string_view bytes) {
  try {
    const StreamBase::Json document = SnakeCase::parseConverted(bytes);
    return StreamBase::Decoder(document).decode<TolvaraManifest>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<SlidePreview> TolvaraManifest::previews(std::string_view folder) const {
  std::vector<SlidePreview> found;
  if (!slides) return found;
  for (const Slide& each : *slides) {
    for (const File& candidate : files) {
      if (candidate.role != each.role || candidate.textFree || candidate.folder != folder) {
        continue;
      }
      if (candidate.thumbnailUrl) found.push_back({each.name, *candidate.thumbnailUrl});
      break;
    }
  }
  return found;
}

}  // namespace BrevaneLibrary
