/*
 * Keeps the tab's content in step with the board and page by comparing snapshots. One function
 * given to the observations gathers what the body depends on into read_; the other calls remake()
 * when that differs from shown_, the snapshot the present content was built from. remake() needs
 * an enclosing scroll area and without one leaves shown_ empty, so a later change of parent tries
 * again with the reading already held.
 */
#include "QovVovividir/Library/Tabs/LibraryBackgroundsTab.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

#include "BrevaneLibrary/ContentItem.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Library/Cards/BackgroundGroupCard.h"
#include "QovVovividir/Library/Tabs/BackgroundGroupView.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"

namespace QovVovividir {

namespace {

constexpr std::size_t cardStills = 3;

// Climbs the whole chain, because a scroll area's content is a child of its viewport and not of
// the area itself. Null when no ancestor is a scroll area.
QScrollArea* enclosingScroll(QWidget& widget) {
  for (QWidget* above = widget.parentWidget(); above != nullptr; above = above->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(above)) return scroll;
  }
  return nullptr;
}

QWidget* noListing() {
  auto* part = new QWidget;
  auto* column = new QVBoxLayout(part);
  column->setContentsMargins(0, 8, 0, 0);
  QLabel* text = sheetText(Theme::body(), Theme::secondaryText());
  text->setText(QStringLiteral("Backgrounds appear here once there is internet."));
  column->addWidget(text);
  return part;
}

}  // namespace

LibraryBackgroundsTab::LibraryBackgroundsTab(LibraryPage page, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), slot_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("library.backgrounds"));
  slot_->setContentsMargins(0, 0, 0, 0);
  observations_.follow(
      *page_.main, [this] { read_ = read(); },
      [this] {
        // An empty shown_ is unequal to any reading, so until content has been built this goes on
        // trying.
        if (shown_ != read_) remake();
      });
}

// The content's cards follow the board: they go before the observations that outlive them.
LibraryBackgroundsTab::~LibraryBackgroundsTab() {
  observations_.endAll();
  delete content_;
}

bool LibraryBackgroundsTab::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange && !shown_) remake();
  return handled;
}

// The early returns leave fields the body does not use at their defaults, so changes there cause
// no remake. While a pack is open, for instance, the search and the pack are compared but the card
// pictures stay empty.
LibraryBackgroundsTab::Shown LibraryBackgroundsTab::read() const {
  const Studio::LibraryBoard& board = *page_.board;
  Shown seen;
  seen.listed = board.contents->backgrounds.has_value();
  if (!seen.listed) return seen;
  seen.search = page_.state->search.get();
  const std::vector<Studio::BackgroundGroup>& groups = board.groups.get();
  if (const auto& id = page_.state->openID.get()) {
    const auto open =
        std::find_if(groups.begin(), groups.end(),
                     [&](const Studio::BackgroundGroup& group) { return group.id == *id; });
    // An open id that matches no listed pack falls through to the grid of packs.
    if (open != groups.end()) {
      // The view's header and cards follow the board themselves.
      seen.open = *open;
      return seen;
    }
  }
  for (const Studio::BackgroundGroup& group : groups) {
    if (!group.matches(seen.search)) continue;
    seen.groups.push_back(group);
    // A pack of 2 stills adds 2 entries and one of 10 adds 3; a still without a picture is meant
    // to count too, so entries keep their order.
    const std::size_t shown = std::min(cardStills, group.items.size());
    for (std::size_t at = 0; at < shown; ++at)
      seen.pictures.push_back(board.cover({group.items[at]}));
  }
  return seen;
}

void LibraryBackgroundsTab::remake() {
  QScrollArea* scroll = enclosingScroll(*this);
  if (scroll == nullptr) return;
  // Deleting the widget also takes it out of the layout. Each branch below sets content_ again
  // before it is used.
  delete content_;
  shown_ = read_;
  const Shown& shown = *shown_;
  if (!shown.listed) {
    content_ = noListing();
  } else if (shown.open) {
    content_ = backgroundGroupView(page_, *shown.open, *scroll);
  } else {
    // Copied out of the snapshot because the grid calls its maker later, while scrolling, and must
    // not depend on shown_.
    auto groups = std::make_shared<std::vector<Studio::BackgroundGroup>>(shown.groups);
    content_ = new LibraryColumns(*scroll, groups->size(), [page = page_, groups](std::size_t at) {
      return backgroundGroupCard(page, (*groups)[at]);
    });
  }
  slot_->addWidget(content_);
}

QWidget* makeBackgroundsTab(const LibraryPage& page) { return new LibraryBackgroundsTab(page); }

}  // namespace QovVovividir
