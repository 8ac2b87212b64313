/*
 * Opens the sign-in page on a queue of its own and reports only a failed opening, back on the main
 * queue. Each opening carries the number that was current when it started; `cancel` and a later
 * `open` raise the number, so a late failure finds a mismatch and is dropped. `signIn` joins
 * session and browser: the session starts the pending sign-in and gives the page, which then goes
 * to the browser.
 */
#include "QovVovividir/Account/SignInBrowser.h"

#include "QovVovividir/Account/GateWords.h"

namespace QovVovividir {

// Queued work holds this only weakly, so work that runs after the browser is gone finds nothing
// and returns.
struct SystemSignInBrowser::State {
  Platform::MainQueue& main;
  Platform::BrowserOpener opener;
  // Counts the pages opened; an answer of an earlier one, or of one cancelled, is dropped.
  std::uint64_t current = 0;
};

SystemSignInBrowser::SystemSignInBrowser(Platform::MainQueue& main, Platform::BrowserOpener opener)
    : state_(std::make_shared<State>(State{main, std::move(opener)})) {}

SystemSignInBrowser::~SystemSignInBrowser() = default;

void SystemSignInBrowser::open(const Platform::Url& page, Done, CouldNotOpen couldNotOpen) {
  // Raises the number before it is read: with 4 current, this opening becomes 5, and a failure
  // still on its way from 4 is ignored.
  cancel();
  const std::uint64_t number = state_->current;
  std::weak_ptr<State> weak = state_;
  opening_.async([weak, number, address = page.absoluteString,
                  couldNotOpen = std::move(couldNotOpen)] {
    const auto state = weak.lock();
    if (!state) return;
    if (state->opener.open(address)) return;
    state->main.async([weak, number, couldNotOpen] {
      const auto alive = weak.lock();
      if (alive && alive->current == number && couldNotOpen) couldNotOpen();
    });
  });
}

void SystemSignInBrowser::cancel() { ++state_->current; }

void signIn(Pellora::SessionModel& session, SignInBrowser& browser, bool signUp,
            Telemetry::Telemetry& telemetry) {
  const Platform::Url page = session.startBrowserSignIn(signUp);
  using Step = Telemetry::TelemetryEvent::SignInStep;
  telemetry.record(Telemetry::TelemetryEvent::signIn(signUp ? Step::signUpStarted : Step::started));
  browser.open(
      page,
      [&session](std::optional<std::string> callback) {
        if (callback) (void)session.receive(*callback);
      },
      [&session] {
        session.cancelBrowserSignIn();
        session.show(BrevaneWeb::Problem(BrevaneWeb::Problem::Kind::retry,
                                         std::string(GateWords::browserNotOpened)));
      });
}

}  // namespace QovVovividir
