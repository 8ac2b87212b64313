#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StreamBase/Values/Describe.h"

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

    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("role", &Slide::role), field("name", &Slide::name));
    }
  };
  struct File {
    std::string folder;
    std::string role;
    bool textFree = false;
    std::optional<std::string> thumbnailUrl;

    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("folder", &File::folder), field("role", &File::role),
                                  field("textFree", &File::textFree),
                                  field("thumbnailUrl", &File::thumbnailUrl));
    }
  };

  std::optional<std::vector<Slide>> slides;  // absent means none
  std::vector<File> files;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("slides", &TolvaraManifest::slides),
                                field("files", &TolvaraManifest::files));
  }

  // The manifest in the answer; nothing for bytes that are not one.
  static std::optional<TolvaraManifest> decode(std::string_view bytes);

  // For each slide in order, its name with the thumbnail of the first file of its role in the
  // folder that is not text-free; slides whose first such file has no thumbnail are left out.
  std::vector<SlidePreview> previews(std::string_view folder) const;
};

}  // namespace BrevaneLibrary
