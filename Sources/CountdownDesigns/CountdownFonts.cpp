#include "CountdownDesigns/CountdownFonts.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace CountdownDesigns {

namespace {

std::optional<std::vector<std::uint8_t>> contents(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                  std::istreambuf_iterator<char>());
  if (stream.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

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

std::optional<CountdownFonts> CountdownFonts::load(const std::filesystem::path& folder) {
  CountdownFonts fonts;
  for (const auto& [key, name] : fileNames()) {
    const auto bytes = contents(folder / (name + ".woff2"));
    if (!bytes) return std::nullopt;
    auto face = Platform::FontFace::fromData(*bytes);
    if (!face) return std::nullopt;
    fonts.faces_.emplace(key, std::move(face));
  }
  return fonts;
}

Platform::Font CountdownFonts::font(const std::string& key, double weight, double size) const {
  auto found = faces_.find(key);
  if (found == faces_.end()) found = faces_.find(std::string(fallbackKey));
  return {found->second, weight, size};
}

}  // namespace CountdownDesigns
