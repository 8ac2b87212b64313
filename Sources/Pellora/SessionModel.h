#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BrevaneWeb/Problem.h"
#include "Pellora/Account.h"
#include "Pellora/BrowserSignIn.h"
#include "Pellora/Identity.h"
#include "Pellora/IdentityStore.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Files/Url.h"
#include "Platform/Observe/Observable.h"

namespace Pellora {

// Who is signed in and for which church, kept on disk so that the app starts signed in
// without the network, and the sign-in road for the interface: the browser sign-in, its
// callback, the code exchange and the church list, the choice of church, the account's notices
// of a rejected session or of a needed sign-in, and the sign-out.
//
// Lives on the main queue. The account's calls run on the worker queue and their results come
// back to the main queue, where every one is judged against the state as it is then.
class SessionModel {
 public:
  using Enter = std::function<void(const Identity&)>;
  using Leave = std::function<void()>;

  SessionModel(Platform::MainQueue& main, Platform::TaskQueue& worker,
               std::shared_ptr<Account> account, IdentityStore store = IdentityStore::standard(),
               Enter enter = {}, Leave leave = {});
  ~SessionModel();
  SessionModel(const SessionModel&) = delete;
  SessionModel& operator=(const SessionModel&) = delete;

  const Platform::Observable<std::optional<Identity>>& identity() const;
  const Platform::Observable<bool>& isRejected() const;
  const Platform::Observable<bool>& needsSignIn() const;
  const Platform::Observable<bool>& isSigningIn() const;
  const Platform::Observable<std::optional<BrevaneWeb::Problem>>& problem() const;
  const Platform::Observable<std::optional<BrowserSignIn>>& pending() const;
  bool mustSignIn() const;
  bool isWaitingForBrowser() const;
  const std::shared_ptr<Account>& account() const;

  // A new browser sign-in in place of any pending one; gives the page to open.
  Platform::Url startBrowserSignIn(bool signUp);
  void cancelBrowserSignIn();
  // Whether the callback address is used for a sign-in attempt (which then runs on, whatever
  // its outcome); false when it is not for this model.
  bool receive(std::string_view callback);
  // Reloads the signed-in user's churches.
  void refresh();
  // Signs the interface out after a rejection and says why.
  void finishRejection();
  void choose(const std::string& churchID);
  void signOut();
  void show(std::optional<BrevaneWeb::Problem> problem);

 private:
  struct Inner;
  std::shared_ptr<Inner> inner_;
};

}  // namespace Pellora
