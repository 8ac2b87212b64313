#include "InputKit/Contract/PagesConfig.h"

#include "Platform/Base/ContainerHash.h"

namespace InputKit {

std::string PagesConfig::name() const {
  if (const auto* pdf = std::get_if<Pdf>(&value)) return pdf->url.lastPathComponent();
  const auto& pictures = std::get<Pictures>(value).urls;
  if (pictures.empty()) return "Pages";
  return pictures.front().deletingLastPathComponent().lastPathComponent();
}

}  // namespace InputKit

std::size_t std::hash<InputKit::PagesConfig>::operator()(
    const InputKit::PagesConfig& config) const noexcept {
  const std::size_t payload = std::visit(
      [](const auto& pages) {
        using Pages = std::decay_t<decltype(pages)>;
        if constexpr (std::is_same_v<Pages, InputKit::PagesConfig::Pdf>) {
          return Platform::hashOf(pages.url);
        } else {
          return Platform::hashList(pages.urls);
        }
      },
      config.value);
  return Platform::hashFields(config.value.index(), payload);
}
