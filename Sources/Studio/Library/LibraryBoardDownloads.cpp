// The board's downloads of items, designs and deck slides, and this Sunday's deck choice.
#include <utility>

#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardWork.h"

namespace Studio {

using BrevaneLibrary::ContentLibrary;
using BrevaneLibrary::Deck;
using Platform::Cancellation;
using BrevaneWeb::WebResult;

// Tests and adds in one step on the main queue, so two requests cannot both claim a key. A caller
// told false does not own the key and must leave it to the running download to release.
bool LibraryBoard::startDownloading(const std::string& key) {
  if (downloading->contains(key)) return false;
  std::set<std::string> running = downloading;
  running.insert(key);
  downloading.set(std::move(running));
  return true;
}

// Each successful `startDownloading` needs this call when its work ends, after a failure too. A
// key left behind would make later requests for it answer at once without downloading.
void LibraryBoard::stopDownloading(const std::string& key) {
  std::set<std::string> running = downloading;
  running.erase(key);
  downloading.set(std::move(running));
}

// The completion says only that the download is over, or that another was already running; callers
// learn the outcome from `refusals` and the files.
void LibraryBoard::download(const ContentItem& item, Done done) {
  std::string key = item.key();
  if (!startDownloading(key)) {
    finish(done);
    return;
  }
  // Cleared before the work starts, so a refusal found at the end belongs to this attempt.
  if (refusals->contains(key)) {
    auto kept = refusals.get();
    kept.erase(key);
    refusals.set(std::move(kept));
  }
  // The work gets the library and the cancellation, not the board, and its own copy of the item,
  // because it runs on the worker.
  run(*workers_.downloads,
      [item](const ContentLibrary& library, const Cancellation& cancellation) {
        return library.download(item, cancellation);
      },
      [key = std::move(key), done = std::move(done)](LibraryBoard& board,
                                                     WebResult<void> downloaded) {
        // The refusal is stored before the key leaves `downloading`, so whoever follows that set
        // finds the reason already there when the download stops.
        if (!downloaded) {
          auto kept = board.refusals.get();
          kept.insert_or_assign(key, asProblem(downloaded.error()));
          board.refusals.set(std::move(kept));
        }
        board.stopDownloading(key);
        board.reload();
        finish(done);
      });
}

void LibraryBoard::download(std::vector<ContentItem> all, Done done) {
  downloadFrom(std::make_shared<const std::vector<ContentItem>>(std::move(all)), 0,
               std::move(done));
}

// Each step waits for its item's completion before starting the next. Given A, B and C with B
// refused, A is kept, `done` runs after B, and C is not started.
void LibraryBoard::downloadFrom(std::shared_ptr<const std::vector<ContentItem>> items,
                                std::size_t at, Done done) {
  if (at == items->size()) {
    finish(done);
    return;
  }
  const ContentItem& item = (*items)[at];
  download(item, [weak = weak_from_this(), items, at, done = std::move(done)] {
    const auto board = weak.lock();
    if (!board) return;
    // Looks only for a refusal. An item that was already downloading answers at once without one,
    // and the run moves on to the next.
    if (board->refusals->contains((*items)[at].key())) {
      finish(done);
      return;
    }
    board->downloadFrom(items, at + 1, done);
  });
}

// None can also mean that the same design was already downloading, so it does not promise that the
// pages are there yet.
void LibraryBoard::downloadDesign(const BrevaneLibrary::SavedDesign& design,
                                  Answer<std::optional<Problem>> done) {
  std::string key = "design-" + design.id;
  if (!startDownloading(key)) {
    finish(done, std::nullopt);
    return;
  }
  run(*workers_.downloads,
      [id = design.id](const ContentLibrary& library, const Cancellation& cancellation) {
        return library.downloadDesign(id, cancellation);
      },
      [key = std::move(key), done = std::move(done)](LibraryBoard& board,
                                                     WebResult<void> downloaded) {
        board.picturesEnded(key, downloaded, done);
      });
}

// The approval is tested before the key is claimed, so a draft is refused without any work and
// leaves nothing to release.
void LibraryBoard::downloadDeckSlides(const Deck& deck, Answer<std::optional<Problem>> done) {
  if (!deck.isApproved()) {
    finish(done, Problem(Problem::Kind::refused,
                         "Approve " + deck.title + " in Quillory first, then choose it here."));
    return;
  }
  std::string key = "deck-slides-" + deck.id;
  if (!startDownloading(key)) {
    finish(done, std::nullopt);
    return;
  }
  run(*workers_.downloads,
      [deck](const ContentLibrary& library, const Cancellation& cancellation) {
        return library.downloadDeckSlides(deck, cancellation);
      },
      [key = std::move(key), done = std::move(done)](LibraryBoard& board,
                                                     WebResult<void> downloaded) {
        board.picturesEnded(key, downloaded, done);
      });
}

// A design's or a deck's pictures keep no refusal: the failure goes back to the asker.
void LibraryBoard::picturesEnded(const std::string& key, const WebResult<void>& downloaded,
                                 const Answer<std::optional<Problem>>& done) {
  // Reloading first puts the new pictures on the board before the key leaves `downloading`. A
  // failure brings nothing new to show and skips the reload.
  if (downloaded) {
    reload();
    stopDownloading(key);
    finish(done, std::nullopt);
  } else {
    stopDownloading(key);
    finish(done, asProblem(downloaded.error()));
  }
}

// Items without a refusal are passed over, and the map is set once for the whole list.
void LibraryBoard::dismissRefusals(const std::vector<ContentItem>& items) {
  auto kept = refusals.get();
  for (const ContentItem& item : items) kept.erase(item.key());
  refusals.set(std::move(kept));
}

// Written here and now: a choice queued behind a pack's running download would not show in
// `pick` until that download ended. The file is a few bytes, like those `reload` reads here.
void LibraryBoard::saveChoice(const Deck& deck) {
  // Filed under the Sunday the board shows now; the reload then brings the choice into `pick`.
  library_.choose(deck, sunday.get());
  reload();
}

// The download is started without a completion, so its failure shows only in `refusals`.
void LibraryBoard::choose(const Deck& deck, Done done) {
  saveChoice(deck);
  download(ContentItem{deck});
  finish(done);
}

// The choice is saved first and stays saved when the download is refused; none speaks only of the
// pictures.
void LibraryBoard::useForSunday(const Deck& deck, Answer<std::optional<Files>> done) {
  saveChoice(deck);
  const ContentItem item{deck};
  download(item, [weak = weak_from_this(), item, done = std::move(done)] {
    const auto held = weak.lock();
    if (!held) return;
    Files files = held->files(item);
    // Both tests are needed. After a refusal, files of an earlier download may still be there, and
    // without a refusal the files may be missing because the deck was already downloading.
    if (held->refusals->contains(item.key()) || files.empty()) {
      finish(done, std::nullopt);
    } else {
      finish(done, std::move(files));
    }
  });
}

}  // namespace Studio
