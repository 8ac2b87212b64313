#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Files/Url.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Pages shown one at a time: the pages of one PDF, or a list of pictures, one page each in
// list order.
struct PagesConfig {
  struct Pdf {
    Platform::Url url;
    bool operator==(const Pdf&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("url", &Pdf::url));
    }
  };
  struct Pictures {
    std::vector<Platform::Url> urls;
    bool operator==(const Pictures&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("urls", &Pictures::urls));
    }
  };

  // In this order; the position is part of the hash.
  using Cases = std::variant<Pdf, Pictures>;

  Cases value;

  static PagesConfig pdf(Platform::Url url) { return {Pdf{std::move(url)}}; }
  static PagesConfig pictures(std::vector<Platform::Url> urls) {
    return {Pictures{std::move(urls)}};
  }

  // The PDF's file name; for pictures the name of the folder holding the first one, or
  // "Pages" when there are none.
  std::string name() const;

  bool operator==(const PagesConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &PagesConfig::value));
  }
};

}  // namespace InputKit
