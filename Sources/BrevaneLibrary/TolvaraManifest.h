#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevaneLibrary {

// A slide's name with the address of its thumbnail, both as the server wrote them.
struct SlidePreview {
  std::string name;
  std::string picture;

  bool operator==(const SlidePreview&) const = default;
};

// The files and slides a pack's manifest lists, as far as previews need them. Member names
// are read with their snake-case words joined ("text_free" as "textFree").
struct TolvaraManifest {
  struct Slide {
    std::string role;
    std::string name;
  };
  struct File {
    std::string folder;
    std::string role;
    bool textFree = false;
    std::optional<std::string> thumbnailUrl;
  };

  std::vector<Slide> slides;  // none when the member is absent
  std::vector<File> files;

  // The manifest in the answer; nothing for bytes that are not one.
  static std::optional<TolvaraManifest> decode(std::string_view bytes);

  // For each slide in order, its name with the thumbnail of the first file of its role in the
  // folder that is not text-free; slides whose first such file has no thumbnail are left out.
  std::vector<SlidePreview> previews(std::string_view folder) const;
};

}  // namespace BrevaneLibrary
