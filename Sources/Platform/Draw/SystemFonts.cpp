/*
 * Asks fontconfig for the best match to a pattern and returns that font's file, releasing the
 * configuration and patterns on the way out.
 */
#include "Platform/Draw/SystemFonts.h"

#include <fontconfig/fontconfig.h>

namespace Platform {

std::optional<std::filesystem::path> matchedFontFile(const std::string& pattern) {
  // A configuration of its own, so that no other user of fontconfig's shared one is disturbed.
  FcConfig* configuration = FcInitLoadConfigAndFonts();
  if (configuration == nullptr) return std::nullopt;
  std::optional<std::filesystem::path> file;
  if (FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
    // Both substitutions must come before the match, which expects a pattern already completed by
    // the configuration's rules and the defaults.
    FcConfigSubstitute(configuration, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(configuration, wanted, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
        // The string belongs to `match`, so it is copied before the pattern is destroyed.
        file = std::filesystem::path(reinterpret_cast<const char*>(path));
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(configuration);
  return file;
}

}  // namespace Platform
