/*
 * Carries a chosen deck from the board's download to the rig's slides. The call raises the working
 * flag and returns; the rest happens in the callback given to the board, which ends in either
 * slides or a sentence for the sheet to show.
 */
#include "QovVovividir/ThisSunday/Sheets/DeckChoice.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "Platform/Files/Url.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

void DeckChoice::use(Studio::LibraryBoard& board, Studio::Rig& rig,
                     const BrevaneLibrary::Deck& deck, std::function<void()> used) {
  working.set(true);
  problem.set(std::nullopt);
  // The callback holds this choice strongly but the board weakly, so a pending download does not
  // keep the board alive. The key is worked out now, because the callback does not keep the deck.
  board.useForSunday(deck, [self = shared_from_this(), weakBoard = board.weak_from_this(), &rig,
                            key = BrevaneLibrary::ContentItem{deck}.key(), used = std::move(used)](
                               std::optional<Studio::LibraryBoard::Files> files) {
    if (files) {
      std::vector<Platform::Url> slides;
      slides.reserve(files->size());
      for (const std::filesystem::path& file : *files) {
        slides.push_back(Platform::Url::fromFilePath(file));
      }
      rig.sunday().setSlides(slides);
      self->working.set(false);
      // Last: it may close the sheet.
      if (used) used();
      return;
    }
    // The general sentence stands unless the board has a refusal under this deck's key.
    std::string sentence = notDownloaded;
    // The board answers only while it stands.
    if (const auto standing = weakBoard.lock()) {
      const auto& refusals = standing->refusals.get();
      if (const auto found = refusals.find(key); found != refusals.end()) {
        sentence = found->second.message;
      }
    }
    self->problem.set(std::move(sentence));
    self->working.set(false);
  });
}

}  // namespace QovVovividir
