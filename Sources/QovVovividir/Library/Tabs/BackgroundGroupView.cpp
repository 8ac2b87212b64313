/*
 * Builds the view of one open pack in two parts that keep up with the board differently. The
 * header is handed to RemadePart as a function that reads Counts off the board and one that builds
 * the header from them. The grid gets a list of stills filtered once, as the view is built, and
 * makes a card from it when asked for a place. Both parts work on copies of the page and pack, so
 * neither leans on the caller's references afterwards.
 */
#include "QovVovividir/Library/Tabs/BackgroundGroupView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/DownloadState.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Library/Cards/BackgroundGroupCard.h"
#include "QovVovividir/Library/Cards/BackgroundStillCard.h"
#include "QovVovividir/Library/Cards/IconLabel.h"
#include "QovVovividir/Library/Page/LibraryBack.h"
#include "QovVovividir/Library/Page/LibrarySearch.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Tabs/RemadePart.h"

namespace QovVovividir {

namespace {

using BrevaneLibrary::ContentItem;

QLabel* plainLine(const std::string& text, const QFont& font, const QColor& colour) {
  QLabel* label = sheetText(font, colour);
  label->setText(QString::fromStdString(text));
  return label;
}

// The stills not ready, in the pack's order: not downloaded, or with a newer version.
std::vector<ContentItem> missing(const Studio::LibraryBoard& board,
                                 const Studio::BackgroundGroup& group) {
  std::vector<ContentItem> found;
  for (const BrevaneLibrary::Background& still : group.items) {
    ContentItem item{still};
    // The state is asked before the item is moved into the list, as a moved-from item could not be
    // relied on to name its still.
    if (board.state(item) != BrevaneLibrary::DownloadState::ready) found.push_back(std::move(item));
  }
  return found;
}

// Reads what is missing at the press, so a second press goes over what the first left.
QovButton* downloadRest(const LibraryPage& page, const Studio::BackgroundGroup& group,
                        std::size_t missingCount) {
  // For a pack of 5 stills, 5 missing gives "Download all 5" and 2 missing gives "Download the
  // other 2". The number is the one counted when the header was built.
  const std::string words =
      missingCount == group.items.size() ? "Download all " : "Download the other ";
  auto* button = new QovButton(words + std::to_string(missingCount),
                               QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false});
  IconLabel{words + std::to_string(missingCount), "arrow.down.to.line"}.applyTo(*button);
  button->setObjectName(QStringLiteral("group.downloadrest"));
  // The pack is captured by value because the parameter is a reference that may be gone by the
  // time of the press.
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [board = page.board, group] { board->download(missing(*board, group)); });
  return button;
}

// What the header shows of the board.
struct Counts {
  // Both fields take part in the comparison, so going offline makes a different value even when
  // the number missing stays the same.
  std::size_t missing = 0;
  bool offline = false;
  bool operator==(const Counts&) const = default;
};

QWidget* header(const LibraryPage& page, const Studio::BackgroundGroup& group,
                const Counts& counts) {
  // Counted over this same pack's stills, so it is at most their number and the unsigned
  // subtraction for the "on this computer" figure cannot wrap.
  const std::size_t missingCount = counts.missing;
  auto* part = new QWidget;
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(new LibraryBack(page.state, "All background packs"), 0, Qt::AlignVCenter);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  QFont title = Theme::panelTitle();
  title.setWeight(QFont::Bold);
  lines->addWidget(plainLine(group.name, title, Theme::text()));
  // "stills" even for a pack of one: the line reads as a tally, not a sentence.
  lines->addWidget(plainLine(std::to_string(group.items.size()) + " stills \u00b7 " +
                                 std::to_string(group.items.size() - missingCount) +
                                 " on this computer",
                             smallText(), Theme::secondaryText()));
  // The labels were put into a layout that had no widget yet; joining the row, which already
  // belongs to the header, makes them the header's children.
  row->addLayout(lines);
  row->addStretch(1);
  if (missingCount >= 1 && missingCount <= stillsAtOnce && !counts.offline)
    row->addWidget(downloadRest(page, group, missingCount), 0, Qt::AlignVCenter);
  return part;
}

}  // namespace

QWidget* backgroundGroupView(const LibraryPage& page, const Studio::BackgroundGroup& group,
                             QScrollArea& scroll) {
  const std::string& search = page.state->search.get();
  const bool all = matches(search, group.name);
  // Shared, so that copies of the grid's maker use one list instead of copying the stills. It must
  // not change after the grid is given its size, since the maker indexes it without a check.
  auto shown = std::make_shared<std::vector<BrevaneLibrary::Background>>();
  for (const BrevaneLibrary::Background& still : group.items) {
    if (all || matches(search, still.title)) shown->push_back(still);
  }

  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(LibraryColumns::gap);
  column->addWidget(new RemadePart<Counts>(
      *page.main,
      [board = page.board, group] {
        return Counts{missing(*board, group).size(), board->isOffline.get()};
      },
      [page, group](const Counts& counts) { return header(page, group, counts); }));
  column->addWidget(new LibraryColumns(scroll, shown->size(), [page, shown](std::size_t at) {
    return backgroundStillCard(page, (*shown)[at]);
  }));
  return view;
}

}  // namespace QovVovividir
