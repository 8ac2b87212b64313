#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace BrevaneLibrary {

// One sermon-slide deck of the church.
struct Deck {
  std::string id;
  std::string title;
  std::optional<std::string> serviceDate;  // "year-month-day" of the service it is for
  std::string approval;
  std::int64_t version = 0;  // the current version
  std::int64_t slideCount = 0;
  std::optional<bool> fullScreenReady;

  // Exactly "approved", letter case included.
  bool isApproved() const { return approval == "approved"; }

  bool operator==(const Deck&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &Deck::id), field("title", &Deck::title),
        field("serviceDate", &Deck::serviceDate), field("approval", &Deck::approval),
        field("version", &Deck::version), field("slideCount", &Deck::slideCount),
        field("fullScreenReady", &Deck::fullScreenReady));
  }
};

// The answer of the listing "slides".
struct SlideListing {
  std::string timeZone;  // the church's zone, in which this Sunday is worked out
  StreamBase::SharedList<Deck> decks;

  bool operator==(const SlideListing&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("timeZone", &SlideListing::timeZone),
                                field("decks", &SlideListing::decks));
  }
};

}  // namespace BrevaneLibrary
