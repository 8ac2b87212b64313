// The board's pictures: a shelf's pictures, fetching what one belongs to, and bar titles.
#include <algorithm>
#include <utility>

#include "StreamBase/Values/Overloaded.h"
#include "Studio/Library/Characters.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardWork.h"

namespace Studio {

using BrevaneLibrary::Background;
using BrevaneLibrary::Deck;
using BrevaneLibrary::SavedDesign;
using BrevaneLibrary::Tolvara;

// Stands for an album whose pictures are not here. It has no file, even if the album has a cover
// on disk, so `downloadPictures` fetches it instead of taking it as present.
LibraryPicture LibraryPicture::standingFor(const LibraryAlbum& album) {
  Item item = std::visit(
      StreamBase::Overloaded{
          [](const BackgroundGroup& pack) -> Item {
            // A picture must hold some item, so a group without backgrounds gives a blank one.
            return pack.items.empty() ? Background{} : pack.items.front();
          },
          [](const auto& own) -> Item { return own; },
      },
      album.item);
  return {album.id, album.title, album.group, album.address, std::nullopt, std::move(item)};
}

// Only the last extension goes: "lower-third-blue.png" becomes "Lower third blue".
std::string LibraryBoard::barName(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  std::replace(name.begin(), name.end(), '-', ' ');
  return Characters::capitalised(name);
}

std::vector<LibraryPicture> LibraryBoard::picturesOn(LibraryShelf shelf) const {
  std::vector<LibraryPicture> shown;
  for (const LibraryAlbum& album : albums(shelf)) {
    std::vector<LibraryPicture> own = picturesIn(album);
    // An album without pictures still gets one entry, so it does not vanish from the shelf before
    // its download.
    if (own.empty()) {
      shown.push_back(LibraryPicture::standingFor(album));
    } else {
      std::move(own.begin(), own.end(), std::back_inserter(shown));
    }
  }
  return shown;
}

void LibraryBoard::fetch(const LibraryPicture& picture, Answer<std::optional<Problem>> done) {
  // A background or a pack answers the refusal the board holds once its download is over.
  const auto item = [&](ContentItem content) {
    // `done` is moved out through a reference capture. That works because the visit below runs
    // exactly one branch, so it is moved once at most.
    download(content, [weak = weak_from_this(), key = content.key(), done = std::move(done)] {
      const auto board = weak.lock();
      if (!board) return;
      const auto refused = board->refusals->find(key);
      finish(done, refused == board->refusals->end() ? std::nullopt
                                                      : std::optional(refused->second));
    });
  };
  // Designs and decks keep no refusals, so their downloads hand the problem to `done` directly;
  // backgrounds and packs go through the lookup above.
  std::visit(StreamBase::Overloaded{
                 [&](const Background& background) { item({background}); },
                 [&](const Tolvara& pack) { item({pack}); },
                 [&](const SavedDesign& design) { downloadDesign(design, std::move(done)); },
                 [&](const Deck& deck) { downloadDeckSlides(deck, std::move(done)); },
             },
             picture.item);
}

}  // namespace Studio
