#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneLibrary/Background.h"

namespace Studio {

// The library's backgrounds as the screens group them: one group per listed pack that names a
// listed background, then one per further pack name or category the others carry.
struct BackgroundGroup {
  std::string id;  // the pack's slug, or the grouping key
  std::string name;
  std::optional<std::string> cover;  // the pack's cover address; none for key groups
  std::vector<BrevaneLibrary::Background> items;

  bool operator==(const BackgroundGroup&) const = default;

  // The groups of a listing, pack groups first; every group holds at least one background.
  static std::vector<BackgroundGroup> make(
      const std::optional<BrevaneLibrary::BackgroundListing>& listing);
  // The name shown for a grouping key: "kind:" keys give their rest, others their pieces
  // between "-" with a first letter in upper case, a two-letter leading code left out.
  static std::string nameOf(std::string_view key);

  // Whether the search text is found in the name or in a background's title, case ignored
  // and accents kept, as the user's language compares letters. An empty text finds every group.
  bool matches(std::string_view text) const;
};

}  // namespace Studio
