/*
 * Fills the slides tab with either one open deck or a grid of deck cards. decksContent picks
 * between them from the board's listing, the open id and the search, and the tab body deletes and
 * remakes its widget whenever a watched value changes.
 */
#include "QovVovividir/Library/Tabs/LibraryDecksTab.h"

#include <QWidget>

#include <vector>

#include "QovVovividir/Library/Cards/DeckCard.h"
#include "QovVovividir/Library/Page/LibraryNotice.h"
#include "QovVovividir/Library/Page/LibrarySearch.h"
#include "QovVovividir/Library/Tabs/DeckView.h"
#include "QovVovividir/Library/Tabs/LibraryGrid.h"
#include "QovVovividir/Library/Tabs/LibraryTabBody.h"

namespace QovVovividir {

namespace {

QWidget* decksContent(const LibraryPage& page) {
  const auto& listing = page.board->contents.get().slides;
  if (!listing || listing->decks.empty()) return libraryNotice("No Quillory decks yet.");
  // The open deck is looked up among all decks: the search does not close it.
  const auto& open = page.state->openID.get();
  // An open id that no listed deck has falls through to the cards, so a deck that leaves the
  // listing closes by itself.
  for (const auto& deck : listing->decks) {
    if (open == deck.id) return deckView(page, deck);
  }
  std::vector<BrevaneLibrary::Deck> shown;
  for (const auto& deck : listing->decks) {
    if (matches(page.state->search.get(), deck.title)) shown.push_back(deck);
  }
  return new LibraryGrid(shown.size(),
                         [page, shown](std::size_t at) { return deckCard(page, shown[at]); });
}

}  // namespace

QWidget* makeDecksTab(const LibraryPage& page) {
  auto* tab = new LibraryTabBody(
      *page.main,
      [page] {
        // decksContent itself does not read sunday, pick or pictures, yet a change of one also
        // remakes the content.
        const auto& board = *page.board;
        board.contents.get();
        board.sunday.get();
        board.pick.get();
        board.pictures.get();
        page.state->openID.get();
        page.state->search.get();
      },
      [page] { return decksContent(page); });
  tab->setObjectName("library.decks");
  return tab;
}

}  // namespace QovVovividir
