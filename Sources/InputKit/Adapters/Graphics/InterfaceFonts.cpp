/*
 * Asks the system for the font file matching a pattern, reads it whole and makes a face from its
 * bytes.
 */
#include "InputKit/Adapters/Graphics/InterfaceFonts.h"

#include <cstdint>
#include <span>
#include <string>

#include "Platform/Draw/SystemFonts.h"
#include "Platform/Files/ReadFile.h"

namespace InputKit::InterfaceFonts {

namespace {

Platform::FontFace::Ref load(const std::string& pattern) {
  const auto file = Platform::matchedFontFile(pattern);
  if (!file) return nullptr;
  const auto bytes = Platform::readWholeFile(*file);
  if (!bytes) return nullptr;
  return Platform::FontFace::fromData(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace

const Platform::FontFace::Ref& regular() {
  // The language runs this initialisation once, even with several threads arriving together. A
  // null result is kept as well, so a failed load is not tried again while the program runs.
  static const Platform::FontFace::Ref face = load("sans-serif");
  return face;
}

const Platform::FontFace::Ref& bold() {
  static const Platform::FontFace::Ref face = load("sans-serif:bold");
  return face;
}

}  // namespace InputKit::InterfaceFonts
