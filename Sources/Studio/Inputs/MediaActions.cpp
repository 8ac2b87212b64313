#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/WebAddress.h"

// What the controls of a running input need from the catalogue: the file or address the input
// was saved with, for when the running input cannot say, and the reading of a typed address.
namespace Studio {

using StreamBase::SourceID;

std::optional<Platform::Url> InputActions::file(const SourceID& id) const {
  const SavedInput* input = find(id);
  return input ? input->url : std::nullopt;
}

std::optional<std::string> InputActions::address(const SourceID& id) const {
  if (std::optional<std::string> shown = media_.address(id)) return shown;
  const std::optional<Platform::Url> saved = file(id);
  if (!saved) return std::nullopt;
  return saved->absoluteString;
}

std::optional<std::string> InputActions::go(const SourceID& id, std::string_view typed) {
  const std::optional<Platform::Url> address = webAddress(typed);
  if (!address) return std::string(badAddressSentence);
  if (!media_.go(id, *address)) return std::string(notRunningSentence);
  return std::nullopt;
}

}  // namespace Studio
