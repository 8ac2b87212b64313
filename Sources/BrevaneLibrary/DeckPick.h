#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "BrevaneLibrary/Deck.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Values/SharedList.h"

namespace BrevaneLibrary {

// Which deck the church uses on the coming Sunday.
struct DeckPick {
  // The deck to use.
  struct Use {
    Deck deck;
    bool operator==(const Use&) const = default;
  };
  // Two or more approved decks are dated that Sunday and no saved choice settles it.
  struct Choose {
    std::vector<Deck> decks;
    bool operator==(const Choose&) const = default;
  };
  // Decks are dated that Sunday but none is approved.
  struct NotApproved {
    std::vector<Deck> decks;
    bool operator==(const NotApproved&) const = default;
  };
  // No deck is dated that Sunday and no saved choice names an approved one.
  struct None {
    bool operator==(const None&) const = default;
  };

  std::variant<None, Use, Choose, NotApproved> value;

  bool operator==(const DeckPick&) const = default;

  // "yyyy-mm-dd" of the first Sunday on or after the moment, in the Gregorian calendar of the
  // named zone; an unknown zone counts as "America/Chicago", and the computer's own zone when
  // that is unknown too.
  static std::string sunday(Platform::Date onOrAfter, const std::string& timeZone);

  // The pick among the listing's decks: the approved deck of the saved choice, whatever its
  // date, else by the approved decks dated that Sunday.
  static DeckPick pick(const StreamBase::SharedList<Deck>& decks, const std::string& sunday,
                       const std::optional<std::string>& chosen);

  // The identifier of the computer's own time zone.
  static std::string computerZone();
};

}  // namespace BrevaneLibrary
