#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace BrevaneLibrary {

// One series-graphics pack of the library.
struct Tolvara {
  std::string slug;  // its identity in paths and requests
  std::string name;
  std::string builtAt;  // the build stamp, which is the pack's current version
  std::optional<std::int64_t> slideCount;
  std::optional<std::string> thumbnailUrl;  // http(s) only

  const std::string& id() const { return slug; }

  bool operator==(const Tolvara&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("slug", &Tolvara::slug), field("name", &Tolvara::name),
                                field("builtAt", &Tolvara::builtAt),
                                field("slideCount", &Tolvara::slideCount),
                                field("thumbnailUrl", &Tolvara::thumbnailUrl));
  }
  static Tolvara decode(const StreamBase::Decoder& decoder);
};

// The answer of the listing "tolvaras".
struct TolvaraListing {
  StreamBase::SharedList<Tolvara> packs;

  bool operator==(const TolvaraListing&) const = default;

  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("packs", &TolvaraListing::packs));
  }
};

}  // namespace BrevaneLibrary
