/*
 * Assembles a deck's card from two widgets, the cover with its lines of text and the row of
 * buttons, and hands both to a LibraryCard. The same ContentItem and its key serve the cover, the
 * download state, the buttons and the card, so they all speak of one item. Approval decides both
 * whether the state or a notice is shown and whether a download button is added. Pressing the card
 * sets the open id in the shared state.
 */
#include "QovVovividir/Library/Cards/DeckCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/DeckWords.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Cards/LibraryOpenButton.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

// The widget is returned without a parent; CoverPicture takes it as its child. With a cover file
// on the board it is a preview of that file, without one a plain coloured area.
QWidget* coverOf(const LibraryPage& page, const BrevaneLibrary::ContentItem& item) {
  const auto file = page.board->cover(item);
  if (!file) {
    auto* plain = new QWidget;
    QPalette colours = plain->palette();
    colours.setColor(QPalette::Window, Theme::control());
    plain->setPalette(colours);
    // A plain QWidget does not fill its own background as a child, so without this the colour set
    // above would not show.
    plain->setAutoFillBackground(true);
    return plain;
  }
  auto* preview = new PreviewImage(page.previews);
  preview->setPicture(std::nullopt, std::string(), *file);
  return preview;
}

}  // namespace

QWidget* deckCard(const LibraryPage& page, const BrevaneLibrary::Deck& deck) {
  const BrevaneLibrary::ContentItem item{deck};
  const std::string key = item.key();
  const QString title = QString::fromStdString(deck.title);
  // A shared copy, since the press handler runs long after this function has returned and the page
  // reference may be gone.
  const std::shared_ptr<LibraryState> state = page.state;

  auto* top = new QWidget;
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, 0, 0, 0);
  topColumn->setSpacing(0);
  topColumn->addWidget(new CoverPicture(title, coverOf(page, item), top));
  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(12, 12, 12, 0);
  lines->setSpacing(6);
  lines->addWidget(new OneLineText(title, Theme::controlTitle(), Theme::text(), 1, top));
  // For a deck of 12 slides dated the coming Sunday this reads "This Sunday · 12 slides". The
  // Sunday is read once, as the card is made.
  const std::string when = dateWord(deck, page.board->sunday.get()) + " · " +
                           std::to_string(deck.slideCount) + " slides";
  lines->addWidget(new OneLineText(QString::fromStdString(when),
                                   Theme::font(12, Theme::Weight::regular), Theme::secondaryText(),
                                   1, top));
  if (deck.isApproved()) {
    // The download widgets take a list of items, so a single deck goes in as a list of one.
    lines->addWidget(new LibraryDownloadState(*page.main, *page.board, {item}, top));
  } else {
    // Decks are approved where they are made, in Quillory.
    lines->addWidget(new StateLine(
        {"Approve it in Quillory first", "exclamationmark.triangle", Theme::amber()}, top));
  }
  topColumn->addLayout(lines);

  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  // Added whether or not the deck is approved, so a deck still waiting can be opened.
  row->addWidget(new LibraryOpenButton(state, deck.title, deck.id, key, buttons), 0,
                 Qt::AlignVCenter);
  // The same test as for the state line, so the download state and its button appear together or
  // not at all.
  if (deck.isApproved()) {
    row->addWidget(new LibraryDownloadButton(*page.main, *page.board, {item},
                                             "library.download." + key, *page.signInAgain, buttons),
                   0, Qt::AlignVCenter);
  }
  row->addStretch(1);

  // The id is copied into the handler, which therefore does not depend on the deck reference.
  return new LibraryCard(
      key, "Open " + title, [state, id = deck.id] { state->openID.set(id); }, top, buttons);
}

}  // namespace QovVovividir
