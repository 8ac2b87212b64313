#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BrevaneLibrary/Deck.h"
#include "Platform/Observe/Observable.h"

namespace Studio {
class LibraryBoard;
class Rig;
}  // namespace Studio

namespace QovVovividir {

// What the deck chooser works on: the deck chosen in its list, whether a deck is downloading,
// and why the last download failed. It lives apart from the sheet, shared with the download it
// starts, so that a download ending after the sheet has gone writes here and never into a sheet
// that no longer exists. Made with `std::make_shared`. Main queue only.
class DeckChoice final : public std::enable_shared_from_this<DeckChoice> {
 public:
  // The `id` of the deck chosen in the list.
  Platform::Observable<std::optional<std::string>> chosen{std::nullopt};
  Platform::Observable<bool> working{false};
  Platform::Observable<std::optional<std::string>> problem{std::nullopt};

  // Has the board record the deck as this Sunday's and download it. When its pictures come,
  // every part that shows the sermon's slides shows them and then `used` runs; a refusal, or a
  // download that left no pictures, becomes the problem instead. The download carries on
  // whatever becomes of the sheet; nothing of it runs once the board is gone, and the rig
  // outlives the board's work.
  void use(Studio::LibraryBoard& board, Studio::Rig& rig, const BrevaneLibrary::Deck& deck,
           std::function<void()> used);

  static constexpr const char* notDownloaded = "The slides could not be downloaded. Try again.";
};

}  // namespace QovVovividir
