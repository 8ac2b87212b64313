/*
 * Builds the library card of one background still from what the board holds at the moment of the
 * call. `backgroundStillCard` reads the local file and any refusal once and hands the same values
 * to `top`, `buttons` and the look that a press on the card sets, so these parts agree with each
 * other. The file decides most of the card: with one it carries the local mark and, given a rig,
 * the use buttons; without one it offers the download.
 */
#include "QovVovividir/Library/BackgroundStillCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <string>

#include "BrevaneLibrary/ContentItem.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Components/OneLineText.h"
#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Library/LibraryCard.h"
#include "QovVovividir/Library/LibraryDownloadButton.h"
#include "QovVovividir/Library/LibraryUseButtons.h"
#include "QovVovividir/Library/Look.h"
#include "QovVovividir/Library/PreviewImage.h"
#include "QovVovividir/Library/StateLine.h"

namespace QovVovividir {

namespace {

// Shared by the title, the refusal and the button row, so their left edges line up; the preview
// has no margin and fills the full width.
constexpr int inset = 10;

QLabel* amberText(const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text));
  // Plain text keeps Qt from reading markup in a message; word wrap lets a long one grow
  // downwards.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(Theme::body());
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, Theme::amber());
  label->setPalette(colours);
  // Inside a card's button a label would take the button's text colour.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

// Fixed both ways, the line keeps its size hint, and the spare width of a row goes to its
// neighbours.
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
  // No bottom margin, as a refusal below brings its own 10 on top; another here would make the gap
  // 20.
  titleRow->setContentsMargins(inset, inset, inset, 0);
  titleRow->addWidget(new OneLineText(QString::fromStdString(still.title),
                                      Theme::font(13, Theme::Weight::bold), Theme::text(), 1),
                      1);
  titleRow->addSpacing(4);
  if (file) titleRow->addWidget(fixedLine({"On this computer", "checkmark.circle", Theme::green()}));
  column->addLayout(titleRow);

  if (refusal) {
    auto* why = new QVBoxLayout;
    why->setContentsMargins(inset, inset, inset, 0);
    why->addWidget(amberText(*refusal));
    column->addLayout(why);
  }
  return part;
}

QWidget* buttons(const LibraryPage& page, const BrevaneLibrary::Background& still,
                 const BrevaneLibrary::ContentItem& item,
                 const std::optional<std::filesystem::path>& file) {
  auto* part = new QWidget;
  // 28 + 2 * 10 = 48, kept even when the row holds no button, as for a local still on a page
  // without a rig.
  part->setMinimumHeight(28 + 2 * inset);
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(8);
  const std::string key = item.key();
  if (!file) {
    row->addWidget(new LibraryDownloadButton(*page.main, *page.board, {item},
                                             "library.download." + key, *page.signInAgain),
                   0, Qt::AlignVCenter);
    if (page.board->isOffline.get())
      row->addWidget(fixedLine({"Needs internet", "wifi.slash", Theme::secondaryText()}), 0,
                     Qt::AlignVCenter);
  } else if (page.rig != nullptr) {
    row->addWidget(new LibraryUseButtons(*page.main, *page.rig, page.state,
                                         Platform::Url::fromFilePath(*file), still.title,
                                         "library." + key),
                   0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  return part;
}

}  // namespace

QWidget* backgroundStillCard(const LibraryPage& page, const BrevaneLibrary::Background& still) {
  const BrevaneLibrary::ContentItem item{still};
  const std::string key = item.key();
  const std::optional<std::filesystem::path> file = page.board->cover(item);
  // Stays empty when the board has no entry under this key, and `top` then adds no row for it.
  std::optional<std::string> refusal;
  const auto refused = page.board->refusals->find(key);
  if (refused != page.board->refusals->end()) refusal = refused->second.message;

  // The look takes its own copy of `file`, so moving it into the press handler leaves the `file`
  // given to `top` and `buttons` intact, whatever order the arguments are evaluated in.
  Look look{key, still.title, still.thumbnailUrl, file, std::string()};
  return new LibraryCard(
      key, QString::fromStdString("Look at " + still.title),
      [state = page.state, look = std::move(look)] { state->setLooking(look); },
      top(page, still, file, refusal), buttons(page, still, item, file));
}

}  // namespace QovVovividir
