/*
 * Holds what the library screens show, as observable values filled from the content library.
 * reload() reads the cached listing and the downloaded files and replaces all these values; the
 * lookups below answer from them without asking the library again. A check syncs the library,
 * reloads whatever the outcome, and then fetches the Sunday deck if it isn't ready. `isChecking`
 * stays set until that last step ends.
 */
#include "Studio/Library/LibraryBoard.h"

#include <utility>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Studio/Library/LibraryBoardWork.h"

namespace Studio {

using BrevaneLibrary::ContentLibrary;
using BrevaneLibrary::Deck;
using BrevaneLibrary::DownloadState;

LibraryBoard::Workers LibraryBoard::Workers::serial() {
  using Platform::QualityOfService;
  return {std::make_shared<Platform::SerialQueue>("Tessary library",
                                                  QualityOfService::userInitiated),
          std::make_shared<Platform::SerialQueue>("Tessary library downloads",
                                                  QualityOfService::userInitiated)};
}

std::shared_ptr<LibraryBoard> LibraryBoard::make(Platform::MainQueue& main, std::string churchID,
                                                 std::shared_ptr<BrevaneWeb::WebAccount> account,
                                                 std::filesystem::path folder) {
  BrevaneLibrary::LibraryAPI api(std::move(account), std::make_shared<Platform::CurlHttpSession>());
  return make(main, ContentLibrary(std::move(churchID), std::move(api), std::move(folder)));
}

std::shared_ptr<LibraryBoard> LibraryBoard::make(Platform::MainQueue& main, ContentLibrary library,
                                                 Workers workers, Clock clock, DateClock today) {
  std::shared_ptr<LibraryBoard> board(new LibraryBoard(
      main, std::move(library), std::move(workers), std::move(clock), std::move(today)));
  // The board is filled from the cache before the caller receives it.
  board->reload();
  return board;
}

LibraryBoard::LibraryBoard(Platform::MainQueue& main, ContentLibrary library, Workers workers,
                           Clock clock, DateClock today)
    : main_(main),
      library_(std::move(library)),
      clock_(std::move(clock)),
      today_(std::move(today)),
      workers_(std::move(workers)) {}

// Tells work that watches `cancellation_` that the board is gone.
LibraryBoard::~LibraryBoard() { cancellation_.cancel(); }

void LibraryBoard::reload() {
  BrevaneLibrary::Contents listed = library_.cached();
  auto [day, picked] = library_.thisSunday(today_());
  const BrevaneLibrary::DownloadedKeys keys = library_.downloadedKeys();

  std::map<std::string, DownloadState> found;
  std::map<std::string, Files> files;
  const auto add = [&](ContentItem item) {
    std::string key = item.key();
    // Items without a downloaded key get no entry, and state() and files() read a missing entry as
    // not downloaded and no files.
    if (!keys.contains(key)) return;
    found.insert_or_assign(key, library_.state(item));
    files.insert_or_assign(std::move(key), library_.pictures(item));
  };
  if (listed.tolvaras) {
    for (const auto& pack : listed.tolvaras->packs) add({pack});
  }
  if (listed.backgrounds) {
    for (const auto& background : listed.backgrounds->backgrounds) add({background});
  }
  if (listed.slides) {
    for (const Deck& deck : listed.slides->decks) add({deck});
  }

  std::map<std::string, Files> slides;
  if (listed.slides) {
    for (const Deck& deck : listed.slides->decks) {
      // Full slides have a key of their own: deck "7" is looked up as "full-7", and its files are
      // stored under "7".
      if (keys.contains("full-" + deck.id)) {
        slides.insert_or_assign(deck.id, library_.deckSlides(deck));
      }
    }
  }
  std::map<std::string, Files> pages;
  if (listed.designs) {
    for (const auto& design : listed.designs->designs) {
      if (keys.contains("design-" + design.id)) {
        pages.insert_or_assign(design.id, library_.designPages(design.id));
      }
    }
  }
  // Made while `listed` still holds its backgrounds, as the first set below moves it away. All
  // reading is finished before any value is replaced.
  std::vector<BackgroundGroup> grouped = BackgroundGroup::make(listed.backgrounds);

  contents.set(std::move(listed));
  sunday.set(std::move(day));
  pick.set(std::move(picked));
  states.set(std::move(found));
  pictures.set(std::move(files));
  groups.set(std::move(grouped));
  deckSlides.set(std::move(slides));
  designPages.set(std::move(pages));
}

DownloadState LibraryBoard::state(const ContentItem& item) const {
  const auto found = states->find(item.key());
  return found == states->end() ? DownloadState::notDownloaded : found->second;
}

LibraryBoard::Files LibraryBoard::files(const ContentItem& item) const {
  const auto found = pictures->find(item.key());
  return found == pictures->end() ? Files{} : found->second;
}

std::optional<std::filesystem::path> LibraryBoard::cover(const ContentItem& item) const {
  const auto found = pictures->find(item.key());
  // An entry with an empty file list counts as having no cover.
  if (found == pictures->end() || found->second.empty()) return std::nullopt;
  return found->second.front();
}

// Decks for the coming Sunday come first, approved or not. Approved decks of other days follow in
// listing order, up to `otherDecksOffered`.
std::vector<Deck> LibraryBoard::decksToChoose() const {
  std::vector<Deck> offered;
  const auto& slides = contents->slides;
  if (!slides) return offered;
  const std::string& day = sunday.get();
  for (const Deck& deck : slides->decks) {
    if (deck.serviceDate == day) offered.push_back(deck);
  }
  std::size_t others = 0;
  for (const Deck& deck : slides->decks) {
    // Sunday's decks don't count towards this limit.
    if (others == otherDecksOffered) break;
    if (deck.serviceDate != day && deck.isApproved()) {
      offered.push_back(deck);
      ++others;
    }
  }
  return offered;
}

std::optional<Deck> LibraryBoard::sundayDeck() const {
  // Any other kind of pick gives no deck.
  if (const auto* use = std::get_if<BrevaneLibrary::DeckPick::Use>(&pick->value)) return use->deck;
  return std::nullopt;
}

void LibraryBoard::check(Done done) {
  // A call during a running check is finished at once; it neither waits for that check nor starts
  // another.
  if (isChecking) {
    finish(done);
    return;
  }
  isChecking.set(true);
  run(*workers_.library,
      [](const ContentLibrary& library, const Platform::Cancellation& cancellation) {
        return library.sync(cancellation);
      },
      [done = std::move(done)](LibraryBoard& board, BrevaneWeb::WebResult<void> synced) mutable {
        board.checkEnded(synced, std::move(done));
      });
}

// `checked_` moves forward only on success, so after a failure checkIfStale() doesn't treat the
// attempt as a fresh check.
void LibraryBoard::checkEnded(const BrevaneWeb::WebResult<void>& synced, Done done) {
  if (synced) {
    note.set(std::nullopt);
    isOffline.set(false);
    checked_ = clock_();
  } else {
    const Problem* problem = BrevaneWeb::problemIn(synced.error());
    const bool offline = problem && *problem == Problem::offline;
    isOffline.set(offline);
    // Being offline has its own flag, so the note is cleared then and describes other problems
    // only.
    note.set(offline ? std::nullopt : std::optional(BrevaneWeb::describe(synced.error())));
  }
  // Must come before the deck is looked up below, since `pick` and `states` would otherwise date
  // from before the sync.
  reload();
  // The weak reference lets the board go while a download is pending; `done` is then dropped
  // without being called.
  Done end = [weak = weak_from_this(), done = std::move(done)] {
    const auto board = weak.lock();
    if (!board) return;
    board->isChecking.set(false);
    finish(done);
  };
  const std::optional<Deck> deck = sundayDeck();
  // Without a Sunday deck, or with one that is ready, the check ends right away. Otherwise the
  // download carries `end`, and further checks are turned away until it runs.
  if (deck && state({*deck}) != DownloadState::ready) {
    download(ContentItem{*deck}, std::move(end));
  } else {
    end();
  }
}

void LibraryBoard::checkIfStale(Done done) {
  // With no successful check yet, `checked_` is empty and a check starts. An age of exactly
  // `staleAfter` also counts as stale.
  if (checked_ && clock_() - *checked_ < staleAfter) {
    finish(done);
    return;
  }
  check(std::move(done));
}

}  // namespace Studio
