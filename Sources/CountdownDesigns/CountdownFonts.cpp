/*
 * Loads the countdown typefaces from one folder, all or none, and hands out fonts by design key,
 * with load filling the map that font searches.
 */
#include "CountdownDesigns/CountdownFonts.h"

#include <cstdint>
#include <span>

#include "Platform/Files/FileError.h"
#include "Platform/Files/ReadFile.h"

namespace CountdownDesigns {

const std::map<std::string, std::string>& CountdownFonts::fileNames() {
  static const std::map<std::string, std::string> names = {
      {"anton", "anton-latin-400-normal"},
      {"marcellus", "marcellus-latin-400-normal"},
      {"outfit", "outfit-latin-wght-normal"},
      {"bebas", "bebas-neue-latin-400-normal"},
      {"playfair", "playfair-display-latin-wght-normal"},
      {"script", "dancing-script-latin-wght-normal"},
  };
  return names;
}

Platform::Expected<CountdownFonts> CountdownFonts::load(const std::filesystem::path& folder) {
  CountdownFonts fonts;
  for (const auto& [key, name] : fileNames()) {
    // The map runs in key order, so with several bad files the error is that of the first key:
    // anton before bebas, whatever the order written above.
    const Platform::Expected<std::string> bytes =
        Platform::readWholeFile(folder / (name + ".woff2"));
    if (!bytes) return Platform::failed(bytes.error());
    auto face = Platform::FontFace::fromData(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!face) {
      return Platform::failed(Platform::FileError::fileReadCorruptFile,
                              "The countdown typeface " + name + " is not a font.");
    }
    fonts.faces_.emplace(key, std::move(face));
  }
  return fonts;
}

Platform::Font CountdownFonts::font(const std::string& key, double weight, double size) const {
  auto found = faces_.find(key);
  // A value returned by load holds a face for every key in fileNames, outfit among them, so this
  // second search finds one and the iterator can be dereferenced.
  if (found == faces_.end()) found = faces_.find(std::string(fallbackKey));
  return {found->second, weight, size};
}

}  // namespace CountdownDesigns
