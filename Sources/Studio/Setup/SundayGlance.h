#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Values/Describe.h"

namespace Studio {

// The one page a volunteer takes to the desk on Sunday morning, every text in its final words
// and in page order: the service, what to check before it, the first parts of the order of
// service, the keys that run it, whom to call and what to do after it. A snapshot: laying it
// out and printing it is the view's.
struct SundayGlance {
  struct Part {
    // The position in the order of service, from 1.
    std::int64_t key = 0;
    std::string name;
    std::string type;
    // At most two names of pictures the part shows.
    std::vector<std::string> pictures;
    // The operator's note; empty when none.
    std::string note;

    bool operator==(const Part&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("key", &Part::key), field("name", &Part::name),
                                  field("type", &Part::type), field("pictures", &Part::pictures),
                                  field("note", &Part::note));
    }
  };

  // What the page is made of, as the studio reads it at one moment.
  struct Sources {
    struct Destination {
      std::string name;
      bool hasKey = false;
    };
    // A part with the names of every picture it shows, in order.
    struct Shown {
      std::string name;
      std::string type;
      std::vector<std::string> pictures;
      std::string note;
    };
    // A name on screen and the part that shows it.
    struct Name {
      std::string part;
      std::string name;
    };
    std::string church;
    std::string when;
    std::vector<std::string> pictureInputs;
    std::vector<std::string> soundInputs;
    std::vector<Destination> destinations;
    // The sermon's slide pictures; none when no part shows them.
    std::optional<std::int64_t> slides;
    // The countdown's end in words; none without a countdown.
    std::optional<std::string> countdown;
    std::vector<Name> names;
    std::vector<Shown> parts;
    std::string whoToCall;
    // The day the page is made, as a long date.
    std::string day;
  };

  static constexpr std::size_t shownParts = 10;
  static constexpr std::size_t picturesPerPart = 2;
  static const std::array<const char*, 6> keys;
  static const std::array<const char*, 2> afterLines;

  std::string church;
  std::string when;
  std::vector<std::string> before;
  std::vector<Part> parts;
  // How many parts come after the first ten.
  std::int64_t moreParts = 0;
  std::vector<std::string> howToRun;
  std::string whoToCall;
  std::vector<std::string> after;
  std::string printed;

  static SundayGlance make(const Sources& sources);

  bool operator==(const SundayGlance&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("church", &SundayGlance::church), field("when", &SundayGlance::when),
        field("before", &SundayGlance::before), field("parts", &SundayGlance::parts),
        field("moreParts", &SundayGlance::moreParts), field("howToRun", &SundayGlance::howToRun),
        field("whoToCall", &SundayGlance::whoToCall), field("after", &SundayGlance::after),
        field("printed", &SundayGlance::printed));
  }
};

}  // namespace Studio
