/*
 * Builds a background pack's card out of a picture part and a button part. `backgroundGroupCard`
 * first turns the pack's stills into content items, and that one list feeds both the download
 * state in `top` and the download button in `buttons`, so the two speak of the same stills.
 * Pressing the card sets the page's open ID to the pack's. An empty pack still gets a complete
 * card, with an empty strip and a count of "0 stills".
 */
#include "QovVovividir/Library/Cards/BackgroundGroupCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Cards/LibraryOpenButton.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

constexpr int stripHeight = 38;
constexpr std::size_t stripStills = 3;

QLabel* secondaryLine(const std::string& text) {
  QLabel* label = sheetText(smallText(), Theme::secondaryText());
  label->setText(QString::fromStdString(text));
  return label;
}

// `address` and `still` come separately: for the large cover the address may be the pack's own,
// and an empty pack has no still at all, in which case no local file is looked up.
PreviewImage* stillPreview(const LibraryPage& page, std::optional<std::string> address,
                           const std::optional<BrevaneLibrary::Background>& still) {
  auto* preview = new PreviewImage(page.previews);
  preview->setPicture(std::move(address), std::string(),
                      still ? page.board->cover({*still}) : std::nullopt);
  return preview;
}

// Present with no stills too, so that every card of the grid is as tall.
QWidget* strip(const LibraryPage& page, const Studio::BackgroundGroup& group) {
  auto* part = new QWidget;
  part->setFixedHeight(stripHeight);
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  // A pack of two stills gives min(3, 2) = 2 previews, so the loop never reads past the end of
  // `items`.
  const std::size_t shown = std::min(stripStills, group.items.size());
  for (std::size_t at = 0; at < shown; ++at) {
    const BrevaneLibrary::Background& still = group.items[at];
    PreviewImage* preview = stillPreview(page, still.thumbnailUrl, still);
    // With its size hint ignored, a picture's own size has no say: the equal stretch shares out
    // the width and the strip's fixed height sets the rest.
    preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    row->addWidget(preview, 1);
  }
  return part;
}

QWidget* top(const LibraryPage& page, const Studio::BackgroundGroup& group,
             const std::vector<BrevaneLibrary::ContentItem>& items) {
  auto* part = new QWidget;
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Stays empty for an empty pack, where `front()` would be undefined.
  std::optional<BrevaneLibrary::Background> first;
  if (!group.items.empty()) first = group.items.front();
  std::optional<std::string> address = group.cover;
  // The pack's own cover wins; the first still's thumbnail only stands in when there is none. With
  // neither, the preview gets an empty address.
  if (!address && first) address = first->thumbnailUrl;
  const QString name = QString::fromStdString(group.name);
  column->addWidget(new CoverPicture(name, stillPreview(page, std::move(address), first)));
  column->addWidget(strip(page, group));

  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(12, 12, 12, 0);
  lines->setSpacing(6);
  lines->addWidget(new OneLineText(name, Theme::controlTitle(), Theme::text(), 1));
  lines->addWidget(secondaryLine(stillCount(group.items.size())));
  lines->addWidget(new LibraryDownloadState(*page.main, *page.board, items));
  column->addLayout(lines);
  return part;
}

QWidget* buttons(const LibraryPage& page, const Studio::BackgroundGroup& group,
                 const std::vector<BrevaneLibrary::ContentItem>& items) {
  auto* part = new QWidget;
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  row->addWidget(new LibraryOpenButton(page.state, group.name, group.id, group.id), 0,
                 Qt::AlignVCenter);
  // The limit is inclusive: a pack of 24 stills gets the button, one of 25 only the open button,
  // so its stills are not all requested by one press here.
  if (group.items.size() <= stillsAtOnce) {
    row->addWidget(new LibraryDownloadButton(*page.main, *page.board, items,
                                             "library.downloadall." + group.id, *page.signInAgain),
                   0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  return part;
}

}  // namespace

// Only 1 takes the singular, so zero reads "0 stills".
std::string stillCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " still" : " stills");
}

QWidget* backgroundGroupCard(const LibraryPage& page, const Studio::BackgroundGroup& group) {
  std::vector<BrevaneLibrary::ContentItem> items;
  items.reserve(group.items.size());
  for (const BrevaneLibrary::Background& still : group.items) items.push_back({still});
  // The handler holds copies of the state pointer and the ID, so it does not depend on `group` or
  // `page` once this function has returned.
  return new LibraryCard(
      group.id, QString::fromStdString("Open " + group.name),
      [state = page.state, id = group.id] { state->openID.set(id); }, top(page, group, items),
      buttons(page, group, items));
}

}  // namespace QovVovividir
