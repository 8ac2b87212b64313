/*
 * Decides which page fills the main window and swaps it as the session, terms and reports change.
 * `read` takes a snapshot of the observed values, `react` compares it with the previous one, runs
 * the side effects of the difference and passes the resulting face to `present`, which replaces
 * the page only when another card or content scope is due. Separately, the session is refreshed
 * when the view is shown, at intervals while it stays shown, and when the application becomes
 * active.
 */
#include "QovVovividir/Account/GateView.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <ctime>

#include "Platform/WebAuth/CallbackListener.h"

#include "QovVovividir/Account/SignInCard.h"
#include "QovVovividir/Account/SignInLayout.h"
#include "QovVovividir/Account/SignedInCard.h"
#include "QovVovividir/Account/TermsCard.h"

namespace QovVovividir {

double bootClockSeconds() {
  // Whole seconds plus nanoseconds as a fraction: 5 s and 250000000 ns give 5.25.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

namespace {

using Step = Telemetry::TelemetryEvent::SignInStep;

// Comparing users by ID alone means that a new e-mail address or church does not count as another
// user.
std::optional<std::string> userOf(const std::optional<Pellora::Identity>& identity) {
  return identity ? std::optional(identity->userID) : std::nullopt;
}

}  // namespace

GateView::GateView(GateContext context, std::unique_ptr<SignInBrowser> browser, Content content,
                   QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      browser_(std::move(browser)),
      content_(std::move(content)),
      stack_(new QStackedWidget(this)) {
  setObjectName("gate");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) applicationBecameActive();
          });
  // Comes last, as a reaction needs the stack and the browser to be in place.
  observations_.follow(context_.main, [this] { read(); }, [this] { react(); });
}

GateView::~GateView() {
  // The cards and the content go before the browser and the context they hold.
  observations_.endAll();
  // Deleted by hand because `QWidget` destroys its children only after this class's members, the
  // browser and context among them, are gone.
  delete stack_;
}

void GateView::setOnAir(bool onAir) { onAir_.set(onAir); }

void GateView::receiveCallback(const std::string& address) {
  // Only what the callback listener would pass on: the app's scheme, one bounded line without
  // control characters, whichever road brought it.
  if (!Platform::CallbackListener::accepts(address, Pellora::BrowserSignIn::callbackScheme)) return;
  // The browser's part is cancelled only when the session reports that it took the address.
  if (context_.session.receive(address)) browser_->cancel();
}

void GateView::applicationBecameActive() { context_.session.refresh(); }

QWidget* GateView::shown() const { return stack_->currentWidget(); }

void GateView::read() {
  const Pellora::SessionModel& session = context_.session;
  now_.identity = session.identity().get();
  now_.problem = session.problem().get();
  // A rejection during a live service is held back: it shows here only once `setOnAir(false)` has
  // been called, and `react` then finishes it.
  now_.rejectedOffAir = session.isRejected().get() && !onAir_.get();
  (void)session.isSigningIn().get();
  (void)session.pending().get();
  (void)context_.terms.state().get();
  (void)context_.reports.needsNotice().get();
  (void)greeting_.get();
}

void GateView::react() {
  // Empty on the first reaction, which therefore identifies a user who is already there and checks
  // the terms, but records no event and shows no greeting.
  const std::optional<Seen> before = std::exchange(before_, now_);
  const Seen now = now_;
  const auto user = userOf(now.identity);
  const bool userChanged = !before || userOf(before->identity) != user;
  // Each user's own task: the reports tied to the user and the terms looked up, or both
  // forgotten after the user left.
  if (userChanged) {
    if (now.identity) {
      context_.telemetry.identify(now.identity->userID, now.identity->email);
      context_.terms.check(now.identity->userID);
    } else {
      context_.telemetry.reset();
      context_.terms.forget();
    }
  }
  if (before) {
    if (now.problem != before->problem && now.problem &&
        now.problem->kind != BrevaneWeb::Problem::Kind::signIn) {
      context_.telemetry.record(Telemetry::TelemetryEvent::signIn(Step::failed));
    }
    // Acts on the change from false to true, so one rejection is finished once and not at every
    // later reaction.
    if (now.rejectedOffAir && !before->rejectedOffAir) context_.session.finishRejection();
    if (userChanged) {
      // Greets only when nobody was signed in before; a direct change from one user to another
      // clears the greeting.
      greeting_.set(!userOf(before->identity) && user);
      // Read afresh, as `now` was taken before `finishRejection` ran. With the user gone, a
      // problem of kind `signIn` makes the step `ended`; anything else counts as `signedOut`.
      const auto& problem = context_.session.problem().get();
      const Step step = user ? Step::completed
                             : (problem && problem->kind == BrevaneWeb::Problem::Kind::signIn
                                    ? Step::ended
                                    : Step::signedOut);
      context_.telemetry.record(Telemetry::TelemetryEvent::signIn(step));
    }
  }
  const Pellora::SessionModel& session = context_.session;
  const bool signedIn = session.identity().get().has_value();
  // Uses the current values, not the snapshot, since the steps above may have set the greeting or
  // started a terms check. The order must match `GateInputs`: four of its five fields are bool, so
  // a swap would still compile.
  present(gateFace({signedIn, greeting_.get(), context_.terms.state().get(),
                 context_.reports.needsNotice().get(),
                 session.isWaitingForBrowser() || session.isSigningIn().get()}));
}

void GateView::present(GateFace face) {
  // `face_` is updated on every call; the test for no card lets the very first face be reported
  // even if it equals the initial value.
  if (std::exchange(face_, face) != face || card_ == Card::none) {
    if (context_.faceShown) context_.faceShown(face);
  }
  switch (face) {
    case GateFace::signedOut:
    case GateFace::waiting:
      // Both faces share one card, so going from signed out to waiting and back keeps the same
      // widget.
      if (card_ != Card::signIn) {
        replace(new SignInLayout(new SignInCard(context_, *browser_)), Card::signIn);
      }
      return;
    case GateFace::greeting:
      if (card_ != Card::signedIn) {
        replace(new SignInLayout(new SignedInCard(*context_.session.identity().get(),
                                                  [this] { greeting_.set(false); })),
                Card::signedIn);
      }
      return;
    case GateFace::oneMoment:
    case GateFace::beforeYouStart:
    case GateFace::beforeYouStartReports:
    case GateFace::reportsOnly:
      if (card_ != Card::terms) replace(new SignInLayout(new TermsCard(context_)), Card::terms);
      return;
    case GateFace::workspace: {
      // `gateFace` gives the workspace only with a user signed in, so the identity is present. It
      // is copied so that the scope stored below is the one the content was built for.
      const Pellora::Identity identity = *context_.session.identity().get();
      if (card_ != Card::content || contentScope_ != identity.scope()) {
        QWidget* made = content_(identity);
        replace(made, Card::content);
        contentScope_ = identity.scope();
      }
      return;
    }
  }
}

void GateView::replace(QWidget* page, Card card) {
  QWidget* old = stack_->currentWidget();
  // The new page is current before the old one leaves, so the stack is never empty in between.
  // `removeWidget` does not delete, hence the explicit delete.
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  if (old != nullptr) {
    stack_->removeWidget(old);
    delete old;
  }
  card_ = card;
  if (card != Card::content) contentScope_.clear();
}

void GateView::refresh() {
  // Only this road moves the interval's start; a refresh on activation leaves it alone.
  lastRefresh_ = context_.bootSeconds();
  context_.session.refresh();
}

void GateView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, for instance when a minimised window is
  // restored; they neither start nor, in `hideEvent`, stop the interval.
  if (event->spontaneous()) return;
  refresh();
  refreshLook_ = context_.main.repeating(refreshLookSeconds, [this] {
    // Looking often at a clock that counts sleep, rather than setting one long timer, lets an
    // overdue refresh run at the first look after waking.
    if (context_.bootSeconds() - lastRefresh_ >= refreshSeconds) refresh();
  });
}

void GateView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) refreshLook_.cancel();
}

}  // namespace QovVovividir
