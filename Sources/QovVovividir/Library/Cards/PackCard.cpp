/*
 * Assembles a pack's card from two widget trees: `top`, with the pictures and text, and `buttons`,
 * with the controls below. `packCard` makes one `ContentItem` from the pack and hands it to both,
 * so the files, the status line and the download button all concern the same item. The pack's slug
 * is what gets opened, while the item's key goes into the names of the card and its buttons. The
 * widgets are made without parents and taken over by the layouts and the card they are added to.
 */
#include "QovVovividir/Library/Cards/PackCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/CoverPicture.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/LibraryDownloadState.h"
#include "QovVovividir/Library/Cards/LibraryOpenButton.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"

namespace QovVovividir {

namespace {

constexpr int stripHeight = 38;
constexpr std::size_t stripLength = 3;
constexpr int inset = 12;
// Packs the listing gives no count for bring this many.
constexpr std::int64_t usualBars = 8;

std::string barsLine(const BrevaneLibrary::Tolvara& pack) {
  // A count of 12 reads "12 bars for the stream". Only a missing count becomes 8; a listed 0 stays
  // 0.
  return std::to_string(pack.slideCount.value_or(usualBars)) + " bars for the stream";
}

QWidget* strip(const LibraryPage& page, const Studio::LibraryBoard::Files& files) {
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("pack.strip"));
  strip->setFixedHeight(stripHeight);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (std::size_t at = 0; at < std::min(files.size(), stripLength); ++at) {
    auto* picture = new PreviewImage(page.previews);
    picture->setPicture(std::nullopt, std::string(), files[at]);
    picture->setFixedHeight(stripHeight);
    // With its own width ignored and an equal stretch, each picture gets the same share: three in
    // 302 pixels, less two gaps of 1, are 100 wide each. Fewer files give fewer, wider pictures.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(picture, 1);
  }
  return strip;
}

QWidget* top(const LibraryPage& page, const BrevaneLibrary::Tolvara& pack,
             const BrevaneLibrary::ContentItem& item) {
  const QString name = QString::fromStdString(pack.name);
  auto* top = new QWidget;
  auto* parts = new QVBoxLayout(top);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(0);
  auto* cover = new PreviewImage(page.previews);
  cover->setPicture(pack.thumbnailUrl, pack.builtAt, std::nullopt);
  parts->addWidget(new CoverPicture(name, cover));
  // The list is tested before the strip is made, so a pack with no files here leaves no empty
  // 38-pixel band under the cover.
  if (const auto files = page.board->files(item); !files.empty()) {
    parts->addWidget(strip(page, files));
  }
  auto* lines = new QVBoxLayout;
  // No bottom margin, because the row of buttons below brings 12 of its own at its top.
  lines->setContentsMargins(inset, inset, inset, 0);
  lines->setSpacing(6);
  auto* title = new OneLineText(name, Theme::controlTitle(), Theme::text(), 1);
  title->setObjectName(QStringLiteral("pack.name"));
  lines->addWidget(title);
  QLabel* bars =
      noticeText(QString::fromStdString(barsLine(pack)), Theme::secondaryText(), false, nullptr);
  bars->setObjectName(QStringLiteral("pack.bars"));
  bars->setFont(Theme::font(12, Theme::Weight::regular));
  // Inside the card's button the text would take the button's colour.
  bars->setForegroundRole(QPalette::WindowText);
  lines->addWidget(bars);
  lines->addWidget(new LibraryDownloadState(*page.main, *page.board, {item}));
  parts->addLayout(lines);
  return top;
}

QWidget* buttons(const LibraryPage& page, const BrevaneLibrary::Tolvara& pack,
                 const BrevaneLibrary::ContentItem& item) {
  const std::string key = item.key();
  auto* buttons = new QWidget;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(8);
  row->addWidget(new LibraryOpenButton(page.state, pack.name, pack.slug, key), 0, Qt::AlignVCenter);
  row->addWidget(new LibraryDownloadButton(*page.main, *page.board, {item},
                                           "library.download." + key, *page.signInAgain),
                 0, Qt::AlignVCenter);
  row->addStretch(1);
  return buttons;
}

}  // namespace

LibraryCard* packCard(const LibraryPage& page, const BrevaneLibrary::Tolvara& pack) {
  const BrevaneLibrary::ContentItem item{pack};
  // A click on the upper part sets the same `openID` as the Open button does, so both lead to the
  // same pack.
  return new LibraryCard(
      item.key(), QString::fromStdString("Open " + pack.name),
      [state = page.state, slug = pack.slug] { state->openID.set(slug); }, top(page, pack, item),
      buttons(page, pack, item));
}

}  // namespace QovVovividir
