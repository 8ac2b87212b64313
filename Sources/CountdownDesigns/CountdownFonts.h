#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Draw/FontFace.h"

namespace CountdownDesigns {

// The six typefaces countdown designs name by key (anton, marcellus, outfit, bebas, playfair,
// script), loaded from their ".woff2" files in one folder. The faces exist only inside this
// value; nothing is installed for the system.
class CountdownFonts {
 public:
  // The face that stands in for a key that is not one of the six.
  static constexpr std::string_view fallbackKey = "outfit";

  // All six faces, or the first failure: a file that is missing or unreadable (the system's
  // error) or not a font (`FileError::fileReadCorruptFile`).
  static Platform::Expected<CountdownFonts> load(const std::filesystem::path& folder);

  // The face of the key (or the fallback face) with its weight axis set to `weight`, at `size`.
  Platform::Font font(const std::string& key, double weight, double size) const;

  // The file name, without its ".woff2", of each face key.
  static const std::map<std::string, std::string>& fileNames();

 private:
  CountdownFonts() = default;

  std::map<std::string, Platform::FontFace::Ref> faces_;
};

}  // namespace CountdownDesigns
