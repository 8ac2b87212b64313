/*
 * Shows one open pack, a grid of pack cards or a sentence, and remakes that content only when what
 * it would show differs. The observation fills read_ from the board and page state, then present
 * compares it with shown_ and swaps the widget in slot_. Content needs the page's scroll area, so
 * present does nothing until the tab sits inside one, and showEvent tries again.
 */
#include "QovVovividir/Library/Tabs/LibraryPacksTab.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BrevaneLibrary/Tolvara.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Library/Cards/LibraryCard.h"
#include "QovVovividir/Library/Cards/PackCard.h"
#include "QovVovividir/Library/Page/LibrarySearch.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Tabs/TolvaraView.h"

namespace QovVovividir {

namespace {

using BrevaneLibrary::Tolvara;

class PacksTab final : public QWidget {
 public:
  explicit PacksTab(LibraryPage page) : page_(std::move(page)), slot_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("library.packs"));
    slot_->setContentsMargins(0, 0, 0, 0);
    observations_.follow(
        *page_.main, [this] { read_ = read(); }, [this] { present(); });
  }
  // The callbacks capture this, so the watch ends before the members they use are destroyed.
  ~PacksTab() override { observations_.endAll(); }
  PacksTab(const PacksTab&) = delete;
  PacksTab& operator=(const PacksTab&) = delete;

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // A present that found no scroll area leaves shown_ empty, so the first show inside one makes
    // the content from the latest read_.
    if (!shown_) present();
  }

 private:
  // What the tab shows, as the board and the page state have it.
  struct Read {
    // False, with all else empty, while the board has no listing. True with no open pack and no
    // packs means that the search matched nothing or the listing is empty, and gives an empty
    // grid.
    bool listed = false;
    std::optional<Tolvara> open;
    // The packs that pass the search, each with its pictures on this computer.
    std::vector<Tolvara> packs;
    // Runs parallel to packs, one entry for each. The cards are not given it, but it counts in the
    // comparison, so a change in a pack's files remakes the grid.
    std::vector<Studio::LibraryBoard::Files> files;
    bool operator==(const Read&) const = default;
  };

  Read read() const {
    const auto& listing = page_.board->contents->tolvaras;
    if (!listing) return {};
    Read read{true, std::nullopt, {}, {}};
    const std::optional<std::string>& openID = page_.state->openID.get();
    for (const Tolvara& pack : listing->packs) {
      // The open pack is found whatever the search says, and the result then carries no packs or
      // files. A slug that is not listed falls through to the cards.
      if (openID && pack.slug == *openID) {
        read.open = pack;
        return read;
      }
    }
    const std::string& search = page_.state->search.get();
    for (const Tolvara& pack : listing->packs) {
      if (!matches(search, pack.name)) continue;
      read.packs.push_back(pack);
      read.files.push_back(page_.board->files({pack}));
    }
    return read;
  }

  QScrollArea* scrollArea() const {
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(above)) return scroll;
    }
    return nullptr;
  }

  void present() {
    QScrollArea* scroll = scrollArea();
    if (scroll == nullptr || (shown_ && *shown_ == read_)) return;
    // The open pack's view keeps its previews while the pack stays open.
    const auto* view = dynamic_cast<const TolvaraView*>(content_.data());
    const bool keep = view != nullptr && read_.open && view->pack() == *read_.open;
    shown_ = read_;
    if (keep) return;
    // The first time this deletes null, which does nothing. Later, deleting the old widget also
    // takes it out of slot_, so the new one is the only item.
    delete content_;
    content_ = make(*scroll);
    slot_->addWidget(content_);
  }

  QWidget* make(QScrollArea& scroll) const {
    if (!read_.listed) {
      auto* none = new QWidget;
      auto* column = new QVBoxLayout(none);
      column->setContentsMargins(0, 8, 0, 0);
      QLabel* words = noticeText(QStringLiteral("Tolvaras appear here once there is internet."),
                                 Theme::secondaryText(), true, nullptr);
      words->setObjectName(QStringLiteral("packs.unlisted"));
      column->addWidget(words);
      return none;
    }
    if (read_.open) return new TolvaraView(page_, *read_.open, scroll);
    auto* grid = new LibraryColumns(
        scroll, read_.packs.size(),
        [page = page_, packs = read_.packs](std::size_t at) { return packCard(page, packs[at]); });
    grid->setObjectName(QStringLiteral("packs.grid"));
    return grid;
  }

  const LibraryPage page_;
  QVBoxLayout* slot_;
  QPointer<QWidget> content_;
  Read read_;
  std::optional<Read> shown_;
  Observations observations_;
};

}  // namespace

QWidget* makePacksTab(const LibraryPage& page) { return new PacksTab(page); }

}  // namespace QovVovividir
