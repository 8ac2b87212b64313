/*
 * Stacks a fixed hint line above a body that lists the saved designs. Only the body follows the
 * board and the search and is remade by designsContent; the hint and the outer widget are made
 * once and stay.
 */
#include "QovVovividir/Library/Tabs/LibraryDesignsTab.h"

#include <QVBoxLayout>
#include <QWidget>

#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/DesignCard.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/LibraryNotice.h"
#include "QovVovividir/Library/Page/LibrarySearch.h"
#include "QovVovividir/Library/Tabs/LibraryGrid.h"
#include "QovVovividir/Library/Tabs/LibraryTabBody.h"

namespace QovVovividir {

namespace {

QWidget* designsContent(const LibraryPage& page) {
  const auto& listing = page.board->contents.get().designs;
  // No listing and an empty listing are told apart: the first means the designs are not known, the
  // second that there are none. A search without matches gives neither sentence but a grid of zero
  // cards.
  if (!listing) return libraryNotice("Your designs cannot be listed yet.");
  if (listing->designs.empty()) return libraryNotice("No designs yet.");
  std::vector<BrevaneLibrary::SavedDesign> shown;
  for (const auto& design : listing->designs) {
    if (matches(page.state->search.get(), design.title)) shown.push_back(design);
  }
  return new LibraryGrid(shown.size(),
                         [page, shown](std::size_t at) { return designCard(page, shown[at]); });
}

}  // namespace

QWidget* makeDesignsTab(const LibraryPage& page) {
  auto* tab = new QWidget;
  tab->setObjectName("library.designs");
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(new StateLine(
      {"Designs your church made in the Easelry app. To put one on the stream, use the Holding "
       "slide's Add from Brevane.",
       "eye", Theme::secondaryText()},
      tab));
  // The body gets no object name here, as "library.designs" belongs to the widget around it.
  column->addWidget(new LibraryTabBody(
      *page.main,
      [page] {
        page.board->contents.get();
        page.state->search.get();
      },
      [page] { return designsContent(page); }, tab));
  return tab;
}

}  // namespace QovVovividir
