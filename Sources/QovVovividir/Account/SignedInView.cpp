/*
 * Keeps the live window in step with the host's studio. A change there leads to `showStudio`,
 * which replaces the window when the rig differs and moves the screen observers when the screen
 * model differs; those observers feed `record`, which passes the screen on to the host's recorder.
 * On a second path the view follows whether the session must sign in, and gives the live window
 * its sign-in action or takes it away.
 */
#include "QovVovividir/Account/SignedInView.h"

#include <QPalette>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Prepare/Page/PreparePage.h"

namespace QovVovividir {

namespace {

Telemetry::TelemetryEvent::Screen reported(LiveModel::Screen screen) {
  using Reported = Telemetry::TelemetryEvent::Screen;
  switch (screen) {
    case LiveModel::Screen::prepare: return Reported::prepare;
    case LiveModel::Screen::live: return Reported::live;
    case LiveModel::Screen::after: return Reported::after;
  }
  return Reported::live;
}

// The chosen church's name; empty when the chosen id is not among the user's churches.
std::string churchName(const Pellora::Identity& identity) {
  const std::optional<Pellora::Church> church = identity.church();
  return church ? church->name : std::string();
}

}  // namespace

SignedInView::SignedInView(RigHost& host, Pellora::Identity identity,
                           Telemetry::Telemetry& telemetry, QWidget* parent)
    : QWidget(parent), host_(host), identity_(std::move(identity)), telemetry_(telemetry) {
  setObjectName("workspace");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // Told at once, so no live window outlives the studio it shows.
  studio_ += host_.observeStudio([this] { showStudio(); });
  host_.open(identity_);
  // If opening the studio has already told the observer, this finds the same rig and screens and
  // changes nothing.
  showStudio();
  const LiveModel& screens = host_.screens();
  // `showStudio` reports only a difference from an earlier report, so the first screen is reported
  // here.
  record(screens.screen.get(), screens.preparePage.get());
  studio_.follow(host_.main(), [this] { (void)host_.session().mustSignIn(); },
                 [this] { offerSignIn(); });
}

SignedInView::~SignedInView() {
  // The observers end first, so that closing the studio below cannot call back into a view being
  // destroyed. The live window goes before the close because it was built on the rig.
  studio_.endAll();
  screens_.endAll();
  delete std::exchange(live_, nullptr);
  host_.close(identity_);
}

void SignedInView::showStudio() {
  // While another church's view replaces this one, the studio open is not this view's.
  const bool ours = host_.isOpenFor(identity_);
  Studio::Rig* rig = ours ? host_.rig() : nullptr;
  if (rig != shownRig_) {
    // The pointer is cleared before the deletion begins, so code run by the deletion sees no live
    // window instead of a dying one.
    delete std::exchange(live_, nullptr);
    shownRig_ = rig;
    if (rig != nullptr) {
      live_ = new LiveView(
          host_.main(), *rig, host_.defaults(), churchName(identity_),
          [this] { return host_.forgetPIN(identity_); }, &host_.screens(), host_.models(), {},
          liveParts(host_.main(), *rig));
      layout()->addWidget(live_);
      // The need to sign in may have arisen before this window was made and not change again, so
      // the new window is told now.
      offerSignIn();
    }
  }
  LiveModel* screens = ours ? &host_.screens() : nullptr;
  if (screens == shownScreens_) return;
  shownScreens_ = screens;
  // The old observers refer to the old screen model, so they must end before the new one is
  // followed.
  screens_.endAll();
  if (screens == nullptr) return;
  followScreens(*screens);
  // A new studio starts on its own screen: a change from the one reported before.
  if (recorded_ && *recorded_ != screens->screen.get()) {
    record(screens->screen.get(), screens->preparePage.get());
  }
}

void SignedInView::followScreens(LiveModel& screens) {
  screens_ += screens.screen.observe([this, &screens](const LiveModel::Screen& screen) {
    record(screen, screens.preparePage.get());
  });
  screens_ += screens.preparePage.observe([this, &screens](const PreparePage& page) {
    // A page change behind another screen is left out; when Prepare comes up, the observer above
    // reports it with the page it has then.
    if (screens.screen.get() == LiveModel::Screen::prepare) record(LiveModel::Screen::prepare, page);
  });
}

void SignedInView::record(LiveModel::Screen screen, PreparePage page) {
  // Remembered even without a recorder, so the comparison in `showStudio` still has the last
  // screen.
  recorded_ = screen;
  if (!host_.recorder()) return;
  host_.recorder()(Telemetry::TelemetryEvent::screen(
      reported(screen),
      screen == LiveModel::Screen::prepare ? std::optional(report(page)) : std::nullopt));
}

void SignedInView::offerSignIn() {
  if (live_ == nullptr) return;
  if (!host_.session().mustSignIn()) {
    live_->setSignIn({});
    return;
  }
  live_->setSignIn([this] {
    // Made at the first use and then kept, so a second click goes through the same browser and
    // outdates a late failure of the first.
    if (!browser_) browser_ = std::make_unique<SystemSignInBrowser>(host_.main());
    signIn(host_.session(), *browser_, false, telemetry_);
  });
}

}  // namespace QovVovividir
