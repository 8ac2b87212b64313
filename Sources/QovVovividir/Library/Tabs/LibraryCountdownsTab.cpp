/*
 * Shows the shelf's countdown choices as a grid of cards, keeping those whose names match the
 * page's search. The tab body watches the values named in makeCountdownsTab and calls
 * countdownsContent for a new widget at first and after each change, so nothing is carried over
 * between rebuilds.
 */
#include "QovVovividir/Library/Tabs/LibraryCountdownsTab.h"

#include <QWidget>

#include <vector>

#include "QovVovividir/Library/Cards/CountdownCard.h"
#include "QovVovividir/Library/Page/LibraryNotice.h"
#include "QovVovividir/Library/Page/LibrarySearch.h"
#include "QovVovividir/Library/Tabs/LibraryGrid.h"
#include "QovVovividir/Library/Tabs/LibraryTabBody.h"

namespace QovVovividir {

namespace {

QWidget* countdownsContent(const LibraryPage& page) {
  const auto& choices = page.countdowns->choices.get();
  if (choices.empty()) {
    return libraryNotice("Countdown designs appear here once there is internet.");
  }
  std::vector<Studio::CountdownShelf::Choice> shown;
  for (const auto& choice : choices) {
    if (matches(page.state->search.get(), choice.name)) shown.push_back(choice);
  }
  return new LibraryGrid(shown.size(), [page, shown](std::size_t at) {
    return new CountdownCard(*page.main, page.countdowns, shown[at]);
  });
}

}  // namespace

QWidget* makeCountdownsTab(const LibraryPage& page) {
  auto* tab = new LibraryTabBody(
      *page.main,
      [page] {
        // The results are dropped on purpose: reading a value here is what makes the body watch
        // it.
        page.countdowns->choices.get();
        page.state->search.get();
      },
      [page] { return countdownsContent(page); });
  tab->setObjectName("library.countdowns");
  return tab;
}

}  // namespace QovVovividir
