#include "InputKit/Contract/WebPageConfig.h"
#include "Studio/Inputs/InputActions.h"

// What the controls of a running input need from the catalogue: the file or address the input
// was saved with, for when the running input cannot say, the reading of a typed address, and
// the words shown over a running web page.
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
  // Read as the web-page choice of Add source reads what is typed there.
  const std::optional<SourceChoice> choice = page(typed);
  const auto* web = choice ? choice->config.as<InputKit::WebPageConfig>() : nullptr;
  if (!web) return std::string(badAddressSentence);
  if (!media_.go(id, web->url)) return std::string(notRunningSentence);
  return std::nullopt;
}

std::optional<std::string> InputActions::pageState(const SourceID& id) const {
  if (media_.isLoading(id)) return std::string(loadingWords);
  return health(id);
}

}  // namespace Studio
