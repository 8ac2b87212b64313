#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace BrevaneLibrary {

// One background of the library.
struct Background {
  std::string slug;  // its identity in paths and requests
  std::string title;
  std::optional<std::string> publishedAt;  // the current version; absent counts as ""
  std::optional<std::string> category;
  std::optional<std::vector<std::string>> tags;
  std::optional<std::string> pack;
  std::optional<std::string> thumbnailUrl;  // http(s) only
  // The exact size of its "still1080" picture, which a download of it must have.
  std::optional<std::int64_t> still1080Bytes;

  const std::string& id() const { return slug; }

  bool operator==(const Background&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("slug", &Background::slug), field("title", &Background::title),
        field("publishedAt", &Background::publishedAt), field("category", &Background::category),
        field("tags", &Background::tags), field("pack", &Background::pack),
        field("thumbnailUrl", &Background::thumbnailUrl),
        field("still1080Bytes", &Background::still1080Bytes));
  }
  static Background decode(const StreamBase::Decoder& decoder);
};

// A named group of backgrounds.
struct BackgroundPack {
  std::string slug;
  std::string name;
  std::optional<std::string> coverUrl;   // http(s) only
  std::vector<std::string> backgrounds;  // the slugs of its backgrounds, in order

  bool operator==(const BackgroundPack&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("slug", &BackgroundPack::slug),
                                field("name", &BackgroundPack::name),
                                field("coverUrl", &BackgroundPack::coverUrl),
                                field("backgrounds", &BackgroundPack::backgrounds));
  }
  static BackgroundPack decode(const StreamBase::Decoder& decoder);
};

// The answer of the listing "backgrounds".
struct BackgroundListing {
  std::optional<StreamBase::SharedList<BackgroundPack>> packs;
  StreamBase::SharedList<Background> backgrounds;

  bool operator==(const BackgroundListing&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("packs", &BackgroundListing::packs),
                                field("backgrounds", &BackgroundListing::backgrounds));
  }
};

}  // namespace BrevaneLibrary
