#pragma once

#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace BrevaneLibrary {

// A design the church saved in the maker's design app.
struct SavedDesign {
  static constexpr const char* untitled = "Untitled design";

  std::string id;
  std::string title = untitled;             // a missing or null title reads as `untitled`
  std::optional<std::string> thumbnailUrl;  // http(s) only

  bool operator==(const SavedDesign&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &SavedDesign::id), field("title", &SavedDesign::title),
                                field("thumbnailUrl", &SavedDesign::thumbnailUrl));
  }
  static SavedDesign decode(const StreamBase::Decoder& decoder);
};

// The answer of the listing "designs".
struct DesignListing {
  StreamBase::SharedList<SavedDesign> designs;

  bool operator==(const DesignListing&) const = default;

  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("designs", &DesignListing::designs));
  }
};

}  // namespace BrevaneLibrary
