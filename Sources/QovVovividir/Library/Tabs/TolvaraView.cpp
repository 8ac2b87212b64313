/*
 * Shows one pack from two independent sources: what the board holds of it, and the previews
 * fetched from the store. Board changes go through the observation into read_ and present, which
 * updates the header and, when the files differ, the sections. Each non-spontaneous show starts a
 * fetch of the bars, whose arrival starts the fetch of the wide previews, and each arrival remakes
 * the sections. A cancellation token, renewed at each such show, ties the answers to the show that
 * asked for them.
 */
#include "QovVovividir/Library/Tabs/TolvaraView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/TitleText.h"
#include "QovVovividir/Library/Cards/LibraryDownloadButton.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/LibraryBack.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Tabs/PackCells.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 16;
constexpr double headingTracking = 0.6;

QFont nameFont() {
  QFont font = Theme::panelTitle();
  font.setWeight(QFont::Bold);
  return font;
}

}  // namespace

// Members are initialised in the order the class declares them, so pack_ is ready before item_ is
// built from it. The parameter pack has been moved from by then and must not be used.
TolvaraView::TolvaraView(LibraryPage page, BrevaneLibrary::Tolvara pack, QScrollArea& scroll,
                         QWidget* parent)
    : QWidget(parent),
      page_(std::move(page)),
      pack_(std::move(pack)),
      item_{pack_},
      scroll_(scroll),
      state_(new QVBoxLayout),
      refusal_(noticeText(QString(), Theme::amber(), true, nullptr)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QString::fromStdString("pack.view." + pack_.slug));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(spacing);
  // The header comes before the observation starts, because it gives state_ its place in a widget,
  // and present then fills state_.
  column_->addWidget(header());
  refusal_->setObjectName(QStringLiteral("pack.refusal"));
  refusal_->setVisible(false);
  column_->addWidget(refusal_);
  observations_.follow(
      *page_.main,
      [this] {
        const auto& refusals = page_.board->refusals.get();
        // Refusals are kept by item key; no entry means no refusal to show.
        const auto refused = refusals.find(item_.key());
        read_ = {page_.board->state(item_) == BrevaneLibrary::DownloadState::ready,
                 refused == refusals.end() ? std::nullopt
                                           : std::optional<std::string>(refused->second.message),
                 page_.board->files(item_)};
      },
      [this] { present(read_); });
}

TolvaraView::~TolvaraView() {
  // The cancelled token makes answers still on their way drop themselves, and ending the watch
  // stops callbacks that capture this.
  cancellation_.cancel();
  observations_.endAll();
}

QWidget* TolvaraView::header() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(new LibraryBack(page_.state, "All Tolvaras"), 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(0);
  auto* name = new OneLineText(QString::fromStdString(pack_.name), nameFont(), Theme::text(), 1);
  name->setObjectName(QStringLiteral("pack.title"));
  titles->addWidget(name);
  QLabel* about = noticeText(QStringLiteral("Bars that sit over your camera."),
                             Theme::secondaryText(), false, nullptr);
  about->setFont(Theme::font(12, Theme::Weight::regular));
  titles->addWidget(about);
  row->addLayout(titles);
  row->addStretch(1);
  state_->setContentsMargins(0, 0, 0, 0);
  row->addLayout(state_);
  return header;
}

void TolvaraView::present(const Held& held) {
  // The state part is remade only when ready flips, so the download button survives a new refusal
  // or a change of files.
  if (!shown_ || shown_->ready != held.ready) {
    // Deleting a layout item does not delete its widget, so both are deleted. takeAt gives null
    // once the layout is empty, which ends the loop.
    while (QLayoutItem* old = state_->takeAt(0)) {
      delete old->widget();
      delete old;
    }
    if (held.ready) {
      auto* here = new StateLine({"On this computer", "checkmark.circle", Theme::green()});
      here->setObjectName(QStringLiteral("pack.state"));
      state_->addWidget(here, 0, Qt::AlignVCenter);
    } else {
      state_->addWidget(
          new LibraryDownloadButton(*page_.main, *page_.board, {item_},
                                    "library.download." + item_.key(), *page_.signInAgain),
          0, Qt::AlignVCenter);
    }
  }
  refusal_->setText(QString::fromStdString(held.refusal.value_or(std::string())));
  refusal_->setVisible(held.refusal.has_value());
  // Compared before shown_ is overwritten, and shown_ is set before showSections, which reads the
  // files from it to choose between previews and downloaded bars.
  const bool filesChanged = !shown_ || shown_->files != held.files;
  shown_ = held;
  if (filesChanged) showSections();
}

LibraryColumns* TolvaraView::grid(const Previews& previews) const {
  return new LibraryColumns(
      scroll_, previews.size(),
      [source = page_.previews, previews, version = pack_.builtAt](std::size_t at) {
        return previewCell(source, previews[at], version);
      });
}

QWidget* TolvaraView::downloadedBars() const {
  auto* bars = new LibraryColumns(scroll_, read_.files.size(),
                                  [source = page_.previews, files = read_.files](std::size_t at) {
                                    return barCell(source, files[at]);
                                  });
  bars->setObjectName(QStringLiteral("pack.downloaded"));
  return bars;
}

void TolvaraView::showSections() {
  delete sections_;
  sections_ = new QWidget;
  auto* parts = new QVBoxLayout(sections_);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(spacing);
  // wide_ is empty until the second fetch answers, so both headings are missing at first. The
  // thirds heading is needed only when the wide section stands above the bars.
  if (!wide_.empty()) {
    QLabel* wideHeading = titleText(QStringLiteral("WIDE SCREEN"), headingTracking, nullptr);
    wideHeading->setObjectName(QStringLiteral("pack.wide"));
    parts->addWidget(wideHeading);
    LibraryColumns* wide = grid(wide_);
    wide->setObjectName(QStringLiteral("pack.wide.grid"));
    parts->addWidget(wide);
    QLabel* thirds = titleText(QStringLiteral("LOWER THIRDS"), headingTracking, nullptr);
    thirds->setObjectName(QStringLiteral("pack.thirds"));
    parts->addWidget(thirds);
  }
  // Once there are files, they take the place of the previews in bars_, which stay stored and come
  // back if the files go.
  if (!shown_ || shown_->files.empty()) {
    LibraryColumns* bars = grid(bars_);
    bars->setObjectName(QStringLiteral("pack.bars.grid"));
    parts->addWidget(bars);
    // This is so before the first answer as well as after an answer with no bars.
    if (bars_.empty()) {
      QLabel* none = noticeText(QStringLiteral("Download this pack to see its bars."),
                                Theme::secondaryText(), true, nullptr);
      none->setObjectName(QStringLiteral("pack.nobars"));
      parts->addWidget(none);
    }
  } else {
    parts->addWidget(downloadedBars());
  }
  column_->addWidget(sections_);
}

void TolvaraView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, as when a minimised window is restored. They
  // neither start a new ask here nor cancel one in hideEvent.
  if (event->spontaneous()) return;
  cancellation_.cancel();
  // The copies held by earlier asks stay cancelled, so this show needs a token of its own; with
  // the old one its answers would be dropped too.
  cancellation_ = Platform::Cancellation();
  fetch(false);
}

void TolvaraView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) cancellation_.cancel();
}

void TolvaraView::fetch(bool wideOnes) {
  const auto& store = page_.previews.store;
  // Without a store nothing is asked and arrived is never called, so the previews stay as they
  // are.
  if (!store) return;
  // Runs on the worker and the store's threads: the view may be gone, or hidden, by the time
  // the answer comes back.
  page_.previews.fetching->async([store, main = page_.main, view = QPointer<TolvaraView>(this),
                                  slug = pack_.slug, version = pack_.builtAt,
                                  cancellation = cancellation_, wideOnes] {
    if (cancellation.isCancelled()) return;
    auto answer = [main, view, cancellation, wideOnes](Previews got) {
      if (cancellation.isCancelled()) return;
      main->async([view, cancellation, wideOnes, got = std::move(got)]() mutable {
        // The two checks before this only save work. This one decides, since hiding and
        // destruction also happen on the main queue and cannot slip in between the check and the
        // call.
        if (view && !cancellation.isCancelled()) view->arrived(wideOnes, std::move(got));
      });
    };
    if (wideOnes) {
      store->wideSlides(slug, version, std::move(answer));
    } else {
      store->slides(slug, version, std::move(answer));
    }
  });
}

void TolvaraView::arrived(bool wideOnes, Previews previews) {
  (wideOnes ? wide_ : bars_) = std::move(previews);
  // Shown before the next fetch, so the bars do not wait for the wide previews.
  showSections();
  // Only the answer with the bars asks again, even when it is empty; the wide answer ends the
  // chain.
  if (!wideOnes) fetch(true);
}

}  // namespace QovVovividir
