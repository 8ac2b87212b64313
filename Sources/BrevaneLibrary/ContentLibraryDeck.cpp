#include <string_view>
#include <vector>

#include "BrevaneLibrary/CacheEntries.h"
#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Text/ValidText.h"

namespace BrevaneLibrary {

namespace {

// The pieces of a text between its spaces, empty pieces left out.
std::vector<std::string_view> pieces(std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = std::min(text.find(' ', start), text.size());
    if (end > start) found.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return found;
}

}  // namespace

std::pair<std::string, DeckPick> ContentLibrary::thisSunday(Platform::Date now) const {
  const auto slides = listing<SlideListing>(slidesKind);
  const std::string sunday =
      DeckPick::sunday(now, slides ? slides->timeZone : DeckPick::computerZone());
  std::optional<std::string> chosen;
  if (!root_.empty()) {
    // A choice is a Sunday and an id; a longer file is none of ours.
    constexpr std::size_t longestChoice = 4096;
    const auto choice =
        Platform::PosixFileSystem::shared().readWholeFile(root_ / choiceFileName, longestChoice);
    if (choice && Platform::validText(*choice) == *choice) {
      const auto parts = pieces(*choice);
      if (parts.size() == 2 && parts[0] == sunday) chosen = std::string(parts[1]);
    }
  }
  return {sunday,
          DeckPick::pick(slides ? slides->decks : StreamBase::SharedList<Deck>{}, sunday, chosen)};
}

void ContentLibrary::choose(const Deck& deck, const std::string& sunday) const {
  if (root_.empty()) return;
  // A choice that cannot be saved is simply not saved: the date rules decide then.
  (void)writeCacheFile(sunday + " " + deck.id, root_ / choiceFileName,
                       Platform::PosixFileSystem::shared());
}

}  // namespace BrevaneLibrary
