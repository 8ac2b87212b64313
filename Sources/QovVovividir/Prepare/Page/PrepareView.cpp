/*
 * Keeps one content widget beside a sidebar in step with two things: the page named in the window
 * model and whether the welcome is due. Showing the screen, choosing in the sidebar, finishing the
 * welcome and a change in the model lead to refresh, which compares what is wanted with what is
 * shown and rebuilds only on a difference. Hiding clears both records, so refresh does nothing
 * until the next showEvent has decided about the welcome.
 */
#include "QovVovividir/Prepare/Page/PrepareView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Window/NotOpen.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"
#include "QovVovividir/Prepare/FirstRun/FirstRunView.h"
#include "QovVovividir/Prepare/FirstRun/HowYouStreamPage.h"
#include "QovVovividir/Prepare/Page/PlainPage.h"

namespace QovVovividir {

namespace {

std::vector<SidebarPage> sidebarPages() {
  std::vector<SidebarPage> pages;
  for (PreparePage page : preparePages) pages.push_back(sidebarPage(page));
  return pages;
}

}  // namespace

PrepareView::PrepareView(Studio::Rig& rig, std::string church, LiveModel& model,
                         WorkspaceModels* workspace, PrepareChildren children, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      church_(std::move(church)),
      model_(model),
      workspace_(workspace),
      children_(std::move(children)) {
  setObjectName("prepare");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  colours.setColor(QPalette::WindowText, Theme::text());
  setPalette(colours);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new Sidebar(
      "Prepare", sidebarPages(), std::nullopt, "prepare",
      [this](const SidebarPage& page) {
        if (const std::optional<PreparePage> chosen = preparePageFrom(page.id)) choose(*chosen);
      },
      Theme::canvas(), this);
  row->addWidget(sidebar_);
  // The hairline between the sidebar and the page.
  row->addWidget(hairline(Qt::Vertical));
  area_ = new QVBoxLayout;
  area_->setContentsMargins(0, 0, 0, 0);
  area_->setSpacing(0);
  row->addLayout(area_, 1);

  // Follows the model's page, so that one set from outside the sidebar reaches refresh as well.
  observations_.follow(
      rig_.main(), [this] { (void)model_.preparePage.get(); }, [this] { refresh(); });
}

// The followed functions capture this, so they are ended before the members they use are
// destroyed.
PrepareView::~PrepareView() { observations_.endAll(); }

void PrepareView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from minimised still has its decision and does not ask the setup again.
  if (!firstRun_) firstRun_ = rig_.setup().needsFirstRun();
  refresh();
}

void PrepareView::hideEvent(QHideEvent* event) {
  // Leaving the screen ends its showing: the next one decides the welcome again and makes its
  // page anew. A window minimised keeps both.
  if (!event->spontaneous()) {
    firstRun_.reset();
    shown_.reset();
    letGoOfContent();
  }
  QWidget::hideEvent(event);
}

void PrepareView::choose(PreparePage page) {
  // The page is set first: while the welcome is up refresh still wants the welcome, so endFirstRun
  // then builds the chosen page straight away, not the earlier one before it.
  if (model_.preparePage.get() != page) model_.preparePage.set(page);
  endFirstRun();
}

void PrepareView::endFirstRun() {
  // Tests whether a decision exists, not its value: with the welcome already over, refresh still
  // runs and shows a page just chosen.
  if (!firstRun_) return;
  firstRun_ = false;
  refresh();
}

void PrepareView::refresh() {
  // Nothing is shown before the screen comes into view.
  if (!firstRun_) return;
  const Wanted wanted = *firstRun_ ? Wanted() : Wanted(model_.preparePage.get());
  sidebar_->setSelected(wanted ? std::optional<std::string>(name(*wanted)) : std::nullopt);
  // shown_ has two levels: no value means that nothing is shown, a value holding none means the
  // welcome, so the two are not mistaken for each other.
  if (shown_.has_value() && *shown_ == wanted) return;
  letGoOfContent();
  content_ = make(wanted);
  shown_ = wanted;
  area_->addWidget(content_, 1);
}

void PrepareView::letGoOfContent() {
  // The content may be the very widget whose action led here (the welcome's last button): it
  // goes once control is back in the event loop.
  if (!content_) return;
  // The old widget lives on until the event loop deletes it, so it leaves the layout and is hidden
  // now, or it would share the area with its successor.
  area_->removeWidget(content_);
  content_->hide();
  content_->deleteLater();
  content_ = nullptr;
}

QWidget* PrepareView::make(const Wanted& wanted) {
  if (!wanted) return new FirstRunView(rig_, [this] { endFirstRun(); });
  return makePage(*wanted);
}

QWidget* PrepareView::makePage(PreparePage page) {
  QWidget* made = nullptr;
  switch (page) {
    case PreparePage::thisSunday:
      if (children_.thisSunday) {
        made = children_.thisSunday(rig_, church_, workspace_, [this] {
          if (model_.screen.get() != LiveModel::Screen::live) {
            model_.screen.set(LiveModel::Screen::live);
          }
        });
      }
      break;
    case PreparePage::setup:
      made = new HowYouStreamPage(rig_);
      break;
    case PreparePage::scenes:
      if (children_.scenes) made = children_.scenes(rig_, library());
      break;
    case PreparePage::holdingSlide:
      if (children_.holdingSlide) made = children_.holdingSlide(rig_, library());
      break;
    case PreparePage::sound:
      if (children_.sound) made = children_.sound(rig_, [this] { openAddSource(); });
      break;
    case PreparePage::sources:
      if (children_.sources) made = children_.sources(rig_, library());
      break;
    case PreparePage::library:
      // Checked before the maker, which takes the workspace by reference and so needs one to
      // exist.
      if (workspace_ == nullptr) return new NotOpen("The Library");
      if (children_.library) made = children_.library(rig_, *workspace_);
      break;
  }
  // A maker not given and a maker that returns null both end here.
  return made != nullptr ? made : plainPage(page);
}

void PrepareView::openAddSource() {
  if (!children_.addSource) return;
  // Every opening is a sheet of its own, starting from the wizard's first page.
  if (adding_) delete adding_.data();
  // adding_ is a QPointer, so it turns null by itself once the sheet is deleted.
  adding_ = AddSourceDialog::present(rig_, library(), children_.addSource, this);
}

PrepareChildren::Library PrepareView::library() const {
  if (workspace_ == nullptr) return std::nullopt;
  return BrevaneContent::SignedIn{workspace_->library, workspace_->webURL};
}

}  // namespace QovVovividir
