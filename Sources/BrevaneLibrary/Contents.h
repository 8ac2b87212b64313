#pragma once

#include <optional>

#include "BrevaneLibrary/Background.h"
#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/SavedDesign.h"
#include "BrevaneLibrary/Tolvara.h"

namespace BrevaneLibrary {

// The church's four listings as the computer holds them; each is absent while it was never
// received or cannot be read.
struct Contents {
  std::optional<TolvaraListing> tolvaras;
  std::optional<BackgroundListing> backgrounds;
  std::optional<SlideListing> slides;
  std::optional<DesignListing> designs;

  bool operator==(const Contents&) const = default;
};

}  // namespace BrevaneLibrary
