#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "BrevaneWeb/Problem.h"
#include "Pellora/Identity.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Account/GateContext.h"
#include "QovVovividir/Account/GateFace.h"
#include "QovVovividir/Account/SignInBrowser.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QStackedWidget;

namespace QovVovividir {

// The whole content of the main window: in front of the workspace it shows a card of the
// sign-in page until a user is signed in, has passed the greeting after a fresh sign-in, has
// accepted the terms and has answered the reports notice; then the workspace of the signed-in
// church, built anew for each scope (user and church). While it is shown it keeps the church
// list fresh, ties the usage reports to the user, checks the terms for each user, finishes a
// rejected session once no service is on air, and takes the browser's sign-in callbacks.
class GateView : public QWidget {
 public:
  using Content = std::function<QWidget*(const Pellora::Identity&)>;

  // The church list is refreshed when this much time has passed on the boot clock…
  static constexpr double refreshSeconds = 600;
  // …looked at this often.
  static constexpr double refreshLookSeconds = 60;

  GateView(GateContext context, std::unique_ptr<SignInBrowser> browser, Content content,
           QWidget* parent = nullptr);
  ~GateView() override;

  // A service of the open studio is live: a rejection of the session waits until it is not.
  void setOnAir(bool onAir);
  // A callback address the desktop handed to the app (its own URL scheme).
  void receiveCallback(const std::string& address);
  // The application became active again: one church-list refresh.
  void applicationBecameActive();

  GateFace face() const { return face_; }
  QWidget* shown() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Card { none, signIn, signedIn, terms, content };

  void read();
  void react();
  void present(GateFace face);
  void replace(QWidget* page, Card card);
  void refresh();

  GateContext context_;
  std::unique_ptr<SignInBrowser> browser_;
  Content content_;
  QStackedWidget* stack_;
  Platform::Observable<bool> onAir_{false};
  Platform::Observable<bool> greeting_{false};
  GateFace face_ = GateFace::signedOut;
  Card card_ = Card::none;
  std::string contentScope_;

  // What the last reading saw, to tell the changes the reactions follow from the first value.
  struct Seen {
    std::optional<Pellora::Identity> identity;
    std::optional<BrevaneWeb::Problem> problem;
    bool rejectedOffAir = false;
  };
  Seen now_;
  std::optional<Seen> before_;

  Platform::RepeatingTimer refreshLook_;
  double lastRefresh_ = 0;
  Observations observations_;
};

}  // namespace QovVovividir
