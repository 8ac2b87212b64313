#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Files/Url.h"
#include "Platform/WebAuth/BrowserOpener.h"
#include "Telemetry/Client/Telemetry.h"

namespace QovVovividir {

// The browser of the browser sign-in: it opens the maker's sign-in page and may later hand back
// the callback address that came back through it (nothing when it ended without one), or tell
// that it could not be opened at all.
class SignInBrowser {
 public:
  using Done = std::function<void(std::optional<std::string> callback)>;
  using CouldNotOpen = std::function<void()>;

  virtual ~SignInBrowser() = default;
  // On the main queue; `done` and `couldNotOpen` run there too.
  virtual void open(const Platform::Url& page, Done done, CouldNotOpen couldNotOpen) = 0;
  // Forgets the browser session that is running, if any.
  virtual void cancel() = 0;
};

// The user's default browser, through `xdg-open` on a queue of its own (the opener waits for it).
// A desktop browser gives nothing back by itself: the page returns through the app's URL scheme
// (the desktop starts the app again with the address, which forwards it to this instance), so
// `done` is never called: only `couldNotOpen`, when the opener fails, and `cancel` cannot close
// the tab, only forget it.
class SystemSignInBrowser final : public SignInBrowser {
 public:
  SystemSignInBrowser(Platform::MainQueue& main, Platform::BrowserOpener opener = Platform::BrowserOpener());
  ~SystemSignInBrowser() override;

  void open(const Platform::Url& page, Done done, CouldNotOpen couldNotOpen) override;
  void cancel() override;

 private:
  struct State;
  std::shared_ptr<State> state_;
  Platform::SerialQueue opening_{"Tessary browser"};
};

// Starts a browser sign-in: a new pending sign-in in the session (replacing any earlier one),
// "sign_in" started (or sign-up started) in the usage reports, the page in the browser; a
// callback the browser hands back goes to the session, which takes only the pending one's. A
// browser that cannot be opened ends the pending sign-in with "The browser could not be
// opened.", so the card offers to sign in again instead of waiting for a page never shown.
void signIn(Pellora::SessionModel& session, SignInBrowser& browser, bool signUp,
            Telemetry::Telemetry& telemetry);

}  // namespace QovVovividir
