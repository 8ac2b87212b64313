/*
 * Builds a background still's card as a function of a small snapshot of the board.
 * `backgroundStillCard` makes two closures, `read`, which gathers the file, refusal and offline
 * flag into a `Shown`, and `make`, which builds a whole card from one, and gives both to a
 * `RemadePart`. `top` and `buttons` take these board facts from the snapshot instead of asking the
 * board again, so one card never mixes two readings.
 */
#include "QovVovividir/Library/Cards/BackgroundStillCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/LibraryUseButtons.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/Look.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Tabs/RemadePart.h"

namespace QovVovividir {

namespace {

constexpr int inset = 10;

// What a still's card shows of the board.
struct Shown {
  // Empty while the board has no local copy; this chooses between the download button and the use
  // buttons.
  std::optional<std::filesystem::path> file;
  // The message itself, copied from the board's entry, so a changed wording also makes two
  // snapshots unequal.
  std::optional<std::string> refusal;
  bool offline = false;
  // Compares all three fields. Anything more that the card is to show from the board belongs in
  // this struct, or a change of it would leave two snapshots equal.
  bool operator==(const Shown&) const = default;
};

QLabel* amberText(const std::string& text) {
  QLabel* label = sheetText(Theme::body(), Theme::amber());
  label->setWordWrap(true);
  label->setText(QString::fromStdString(text));
  return label;
}

// The fixed policy keeps the line at its size hint, so in the title row the title, with stretch 1,
// takes the remaining width.
StateLine* fixedLine(StateLine::Line line) {
  auto* shown = new StateLine(std::move(line));
  shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return shown;
}

QWidget* top(const LibraryPage& page, const BrevaneLibrary::Background& still,
             const std::optional<std::filesystem::path>& file,
             const std::optional<std::string>& refusal) {
  auto* part = new QWidget;
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* preview = new PreviewImage(page.previews);
  preview->setAspect(16.0 / 9.0);
  preview->setPicture(still.thumbnailUrl, std::string(), file);
  column->addWidget(preview);

  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(inset, inset, inset, 0);
  titleRow->addWidget(new OneLineText(QString::fromStdString(still.title),
                                      Theme::font(13, Theme::Weight::bold), Theme::text(), 1),
                      1);
  titleRow->addSpacing(4);
  if (file)
    titleRow->addWidget(fixedLine({"On this computer", "checkmark.circle", Theme::green()}));
  column->addLayout(titleRow);

  // Independent of the file: a still that has both shows the local mark and the refusal.
  if (refusal) {
    auto* why = new QVBoxLayout;
    why->setContentsMargins(inset, inset, inset, 0);
    why->addWidget(amberText(*refusal));
    column->addLayout(why);
  }
  return part;
}

QWidget* buttons(const LibraryPage& page, const BrevaneLibrary::Background& still,
                 const BrevaneLibrary::ContentItem& item, const Shown& shown) {
  const std::optional<std::filesystem::path>& file = shown.file;
  auto* part = new QWidget;
  // Keeps the row 48 high (28 + 2 * 10) even with no button in it, which happens when the file is
  // there but the page has no rig.
  part->setMinimumHeight(28 + 2 * inset);
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(8);
  const std::string key = item.key();
  if (!file) {
    row->addWidget(new LibraryDownloadButton(*page.main, *page.board, {item},
                                             "library.download." + key, *page.signInAgain),
                   0, Qt::AlignVCenter);
    // Asked only while the file is missing, so a still already on this computer never shows the
    // line, even offline.
    if (shown.offline)
      row->addWidget(fixedLine({"Needs internet", "wifi.slash", Theme::secondaryText()}), 0,
                     Qt::AlignVCenter);
  } else if (page.rig != nullptr) {
    row->addWidget(
        new LibraryUseButtons(*page.main, *page.rig, page.state, Platform::Url::fromFilePath(*file),
                              still.title, "library." + key),
        0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  return part;
}

}  // namespace

QWidget* backgroundStillCard(const LibraryPage& page, const BrevaneLibrary::Background& still) {
  const BrevaneLibrary::ContentItem item{still};
  // Holds its own copies of the board pointer and the item, as it may run after this function has
  // returned; the board must still exist then.
  const auto read = [board = page.board, item] {
    Shown seen{board->cover(item), std::nullopt, board->isOffline.get()};
    // Found under the same key that names the card and its buttons; without an entry the refusal
    // stays empty.
    const auto refused = board->refusals->find(item.key());
    if (refused != board->refusals->end()) seen.refusal = refused->second.message;
    return seen;
  };
  // Copies the page, still and item and moves none of them away, so it can run again and each call
  // yields a new card. What the page points to must outlive it.
  const auto make = [page, still, item](const Shown& shown) -> QWidget* {
    const std::string key = item.key();
    // Built from the same snapshot as the card, so the look a press sets carries the file that
    // this card shows.
    Look look{key, still.title, still.thumbnailUrl, shown.file, std::string()};
    return new LibraryCard(
        key, QString::fromStdString("Look at " + still.title),
        [state = page.state, look = std::move(look)] { state->setLooking(look); },
        top(page, still, shown.file, shown.refusal), buttons(page, still, item, shown));
  };
  return new RemadePart<Shown>(*page.main, read, make);
}

}  // namespace QovVovividir
