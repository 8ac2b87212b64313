/*
 * Puts a sidebar beside one page and stacks the locked notice with that row, so that one of the
 * two shows at a time. A choice in the sidebar and the recordings page's make-clips action both go
 * through choose to showPage, which replaces the page widget. Two observations on the rig and one
 * signal of the application keep the cover, the board and the flow current.
 */
#include "QovVovividir/After/Parts/AfterView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedLayout>

#include <utility>

#include "QovVovividir/After/Parts/AfterLockedNotice.h"
#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Session/VolunteerLock.h"

namespace QovVovividir {

namespace {

const SidebarPage makePage{"make", "clips", "Make clips"};
const SidebarPage recordingsPage{"recordings", "film", "Recordings"};

}  // namespace

AfterView::AfterView(Studio::Rig& rig, Studio::ClipsFlow& clips, Pages pages, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      clips_(clips),
      pages_(std::move(pages)),
      covers_(new QStackedLayout(this)),
      pagesRow_(new QWidget),
      lockedNotice_(new AfterLockedNotice),
      sidebar_(new Sidebar(
          "After", {makePage, recordingsPage}, makePage.id, "after.page",
          [this](const SidebarPage& chosen) {
            // Any id other than that of makePage counts as recordings, so a further sidebar page
            // would need its own case here.
            choose(chosen.id == makePage.id ? Page::make : Page::recordings);
          },
          Theme::panel())) {
  setObjectName(QStringLiteral("after"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  palette.setColor(QPalette::WindowText, Theme::text());
  setPalette(palette);
  setFont(Theme::body());
  auto* row = new QHBoxLayout(pagesRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(sidebar_);
  row->addWidget(hairline(Qt::Vertical));
  covers_->addWidget(pagesRow_);
  covers_->addWidget(lockedNotice_);
  // Comes after the sidebar and the hairline are in the row, because showPage appends the page at
  // the row's end.
  showPage();
  observations_.follow(rig_.main(), [this] { showLock(rig_.lock().isLocked()); });
  observations_.follow(rig_.main(), [this] {
    // live_ is empty until the first run, which therefore only records the state. After a recorded
    // false, a run that reads true refreshes the board and a second true does not.
    const bool live = rig_.session().isLive();
    // Only a change rescans: the screen's opening already scans.
    if (live_ && *live_ != live) clips_.board()->refresh();
    live_ = live;
  });
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) clips_.refresh();
          });
}

void AfterView::choose(Page page) {
  // Choosing the page already shown keeps its widget and the state in it, where showPage would
  // build a new one.
  if (page == page_) return;
  page_ = page;
  showPage();
}

void AfterView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  clips_.open();
}

void AfterView::showPage() {
  // Set from page_ and not left to the sidebar's own click, since the recordings page can change
  // the page too.
  sidebar_->setSelected(page_ == Page::make ? makePage.id : recordingsPage.id);
  auto* row = static_cast<QHBoxLayout*>(pagesRow_->layout());
  if (shown_ != nullptr) {
    row->removeWidget(shown_);
    // Gone from the screen at once; deleted once whatever it is running (such as the press that
    // left it) has returned.
    shown_->hide();
    shown_->deleteLater();
    shown_ = nullptr;
  }
  if (page_ == Page::make) {
    if (pages_.make) shown_ = pages_.make(rig_, clips_);
  } else if (pages_.recordings) {
    shown_ = pages_.recordings(clips_, [this] { choose(Page::make); });
  }
  // An empty function or a null result leaves shown_ null; a blank widget then fills the page's
  // place beside the sidebar.
  if (shown_ == nullptr) shown_ = new QWidget;
  row->addWidget(shown_, 1);
}

void AfterView::showLock(bool locked) {
  covers_->setCurrentWidget(locked ? lockedNotice_ : pagesRow_);
}

}  // namespace QovVovividir
