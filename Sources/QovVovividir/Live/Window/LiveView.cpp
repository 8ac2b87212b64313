/*
 * Picks one of three fillings from the studio's state and swaps it into a stacked layout. An
 * observation works out the wanted filling, and fill() then builds it through make() and deletes
 * the one before. The sheets and the normal layout are given the same context, which
 * offerContent() refreshes when the sign-in changes. Showing the view installs the keys and hiding
 * it removes them, while show and resize events both keep the compact flag current.
 */
#include "QovVovividir/Live/Window/LiveView.h"

#include <QPalette>
#include <QStackedLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Live/Volunteer/VolunteerView.h"
#include "QovVovividir/Live/Window/CarryOnView.h"
#include "QovVovividir/Live/Window/NormalLayout.h"

namespace QovVovividir {

// With no shared state, screens_ points at a model that own_ keeps. own_ is declared before
// screens_, so it is already built when the pointer is taken from it; keep that order.
LiveView::LiveView(Platform::MainQueue& main, Studio::Rig& rig, SetupStore::Defaults& defaults,
                   std::string church, ForgetPIN forgetPIN, LiveModel* shared,
                   WorkspaceModels* workspace, SignIn signIn, LiveChildren children,
                   QWidget* parent)
    : QWidget(parent),
      main_(main),
      rig_(rig),
      church_(std::move(church)),
      forgetPIN_(std::move(forgetPIN)),
      own_(shared == nullptr ? std::make_unique<LiveModel>() : nullptr),
      screens_(shared == nullptr ? own_.get() : shared),
      workspace_(workspace),
      signIn_(std::move(signIn)),
      children_(std::move(children)),
      context_{workspace != nullptr ? workspace->countdowns : nullptr},
      panes_(defaults),
      stack_(new QStackedLayout(this)) {
  setObjectName("live");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  palette.setColor(QPalette::WindowText, Theme::text());
  setPalette(palette);
  setFont(Theme::body());
  stack_->setContentsMargins(0, 0, 0, 0);
  // Runs before the sheets and the first filling are made, so both start with a context that is
  // already filled in.
  offerContent();

  sheets_ = std::make_unique<LiveSheets>(*this, main, rig, *screens_, context_, forgetPIN_,
                                         Platform::Date::now, children_.sheets);
  observations_.follow(
      main,
      [this] {
        // The offer outranks the lock: with both on, the carry-on offer shows, and once it is gone
        // the Volunteer view follows. Both values are read before choosing, even when the first
        // one settles it.
        const bool offered = rig_.afterCrash().isOffered();
        const bool locked = rig_.lock().isLocked();
        wanted_ = offered ? Filling::carryOn : locked ? Filling::volunteer : Filling::normal;
      },
      [this] { fill(wanted_); });
}

LiveView::~LiveView() {
  keys_.remove();
  observations_.endAll();
  sheets_.reset();
}

void LiveView::setSignIn(SignIn signIn) {
  signIn_ = std::move(signIn);
  offerContent();
}

void LiveView::offerContent() {
  const SignInAction action(signIn_);
  context_.signInAgain.set(action);
  context_.brevaneContent.set(brevaneContent(action, workspace_));
}

void LiveView::fill(Filling wanted) {
  // filled_ is empty until the first call, so the first filling is built even when it is the
  // normal one. Later calls for the same filling keep the widget and what it holds.
  if (filled_ == wanted) return;
  QWidget* made = make(wanted);
  stack_->addWidget(made);
  stack_->setCurrentWidget(made);
  // This runs from the main queue after the change, never inside one of the old filling's own
  // actions, so the old filling goes at once, while the studio it reads is still there.
  if (filling_ != nullptr) {
    stack_->removeWidget(filling_);
    delete filling_;
  }
  filling_ = made;
  filled_ = wanted;
}

QWidget* LiveView::make(Filling filling) {
  switch (filling) {
    case Filling::carryOn:
      return new CarryOnView(main_, rig_, this);
    case Filling::volunteer:
      return new VolunteerView(main_, rig_, *screens_, Platform::Date::now, this);
    case Filling::normal:
      return new NormalLayout(main_, rig_, *screens_, panes_, church_, workspace_, children_,
                              context_, this);
  }
  return nullptr;
}

void LiveView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // At a width of 1359 the window is compact, at 1360 it is not.
  screens_->compact.set(width() < compactBelow);
  keys_.install(rig_, *screens_);
  if (!shownBefore_) {
    shownBefore_ = true;
    if (rig_.setup().needsFirstRun() && screens_->screen.get() != LiveModel::Screen::prepare) {
      screens_->screen.set(LiveModel::Screen::prepare);
    }
    // From now on, Prepare's editor opens on the scene the layer list shows, when it shows one;
    // the first showing's move to Prepare is no change of the operator's and picks nothing.
    observations_ += screens_->screen.observe([this](const LiveModel::Screen& screen) {
      if (screen != LiveModel::Screen::prepare) return;
      const Studio::LayerListing listing = rig_.listing();
      if (listing.scene()) rig_.board().pick(*listing.scene());
    });
  }
}

void LiveView::hideEvent(QHideEvent* event) {
  keys_.remove();
  QWidget::hideEvent(event);
}

void LiveView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  screens_->compact.set(width() < compactBelow);
}

}  // namespace QovVovividir
