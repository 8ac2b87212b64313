/*
 * Stacks a header over either a grid of slide pictures or a notice, all built in one pass from the
 * deck and what the board says at that moment. Nothing here follows the board: whether the button
 * shows and which files the grid holds are settled during the call, so a later change appears once
 * the view is built again.
 */
#include "QovVovividir/Library/Tabs/DeckView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/DeckWords.h"
#include "QovVovividir/Library/Page/LibraryBack.h"
#include "QovVovividir/Library/Page/LibraryNotice.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Tabs/LibraryGrid.h"

namespace QovVovividir {

namespace {

QWidget* header(const LibraryPage& page, const BrevaneLibrary::Deck& deck) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(new LibraryBack(page.state, "All sermon slides", header), 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  QFont titleFont = Theme::panelTitle();
  titleFont.setBold(true);
  titles->addWidget(
      new OneLineText(QString::fromStdString(deck.title), titleFont, Theme::text(), 1, header));
  titles->addWidget(
      new OneLineText(QString::fromStdString(std::to_string(deck.slideCount) + " slides"),
                      Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), 1, header));
  row->addLayout(titles, 1);
  if (deck.isApproved() &&
      !isThisSundaysDeck(deck, page.board->sunday.get(), page.board->pick.get())) {
    auto* use =
        new QovButton("Use this Sunday", {QovButtonStyle::Kind::secondary, 36, false}, header);
    use->setObjectName("deck.usesunday");
    // The deck is copied into the handler, as the press comes after this function and its
    // reference parameter are done.
    QObject::connect(use, &QAbstractButton::clicked, use,
                     [board = page.board, deck] { board->choose(deck); });
    row->addWidget(use, 0, Qt::AlignVCenter);
  }
  return header;
}

QWidget* slides(const LibraryPage& page, const BrevaneLibrary::Deck& deck) {
  const auto files = page.board->files(BrevaneLibrary::ContentItem{deck});
  // Approval changes only the words of the notice; a deck with files shows them whether it is
  // approved or not.
  if (files.empty()) {
    return libraryNotice(deck.isApproved() ? "Download this deck to see its slides."
                                           : "Approve this deck in Quillory first.");
  }
  // The maker holds its own copies of the preview source and the file list, so it needs neither
  // the page nor the deck after this function returns.
  return new LibraryGrid(files.size(), [previews = page.previews, files](std::size_t at) {
    auto* slide = new PreviewImage(previews);
    // A slide given a width of 320 is thus 180 high.
    slide->setAspect(16.0 / 9.0);
    slide->setCornerRadius(10);
    // With no address, the picture can come only from this file, and the store is not asked for
    // it.
    slide->setPicture(std::nullopt, std::string(), files[at]);
    return slide;
  });
}

}  // namespace

QWidget* deckView(const LibraryPage& page, const BrevaneLibrary::Deck& deck) {
  auto* view = new QWidget;
  view->setObjectName("library.deck");
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(header(page, deck));
  column->addWidget(slides(page, deck));
  return view;
}

}  // namespace QovVovividir
