/*
 * Names the pages after the file or folder they come from.
 */
#include "InputKit/Contract/PagesConfig.h"

namespace InputKit {

std::string PagesConfig::name() const {
  if (const auto* pdf = std::get_if<Pdf>(&value)) return pdf->url.lastPathComponent();
  const auto& pictures = std::get<Pictures>(value).urls;
  if (pictures.empty()) return "Pages";
  // For "/talks/Easter/1.png" the first step leaves "/talks/Easter", the second gives "Easter".
  return pictures.front().deletingLastPathComponent().lastPathComponent();
}

}  // namespace InputKit
