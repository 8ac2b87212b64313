/*
 * Finds the file behind a choice by trying each file-like configuration in turn.
 */
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace Studio {

std::optional<Platform::Url> SourceChoice::file() const {
  if (const auto* image = config.as<InputKit::InputConfig::Image>()) return image->url;
  if (const auto* video = config.as<InputKit::FileConfig>()) return video->url;
  const auto* pages = config.as<InputKit::PagesConfig>();
  if (!pages) return std::nullopt;
  if (const auto* pdf = std::get_if<InputKit::PagesConfig::Pdf>(&pages->value)) return pdf->url;
  // With the PDF ruled out, the pages must hold pictures; std::get would throw if a further kind
  // were added without a branch here.
  const auto& pictures = std::get<InputKit::PagesConfig::Pictures>(pages->value).urls;
  if (pictures.empty()) return std::nullopt;
  return pictures.front();
}

}  // namespace Studio
