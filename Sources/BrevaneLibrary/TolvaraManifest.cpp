#include "BrevaneLibrary/TolvaraManifest.h"

#include <exception>
#include <unordered_map>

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
  // The first file of each role, found in one pass: a manifest from outside may list a hundred
  // thousand slides and files, which a search of the files for each slide would take minutes over.
  std::unordered_map<std::string_view, const File*> firstOfRole;
  for (const File& candidate : files) {
    if (candidate.textFree || candidate.folder != folder) continue;
    firstOfRole.try_emplace(candidate.role, &candidate);
  }
  for (const Slide& each : *slides) {
    const auto first = firstOfRole.find(each.role);
    if (first != firstOfRole.end() && first->second->thumbnailUrl) {
      found.push_back({each.name, *first->second->thumbnailUrl});
    }
  }
  return found;
}

}  // namespace BrevaneLibrary
