#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pellora/Account.h"
#include "Pellora/TermsAcceptance.h"
#include "Pellora/TermsStore.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"

namespace Pellora {

// Whether the signed-in user has accepted the documents now in force, for the sign-in gate.
// Lives on the main queue; the web lookup runs on the worker queue and its answer comes back
// to the main queue, where it counts only while the same user is still being checked.
class TermsModel {
 public:
  enum class State { checking, needed, accepted };

  // The newest current acceptance the hosted database holds for the signed-in user; blocks
  // its worker thread. A failed lookup gives nothing.
  using WebLookup = std::function<std::optional<TermsAcceptance>()>;

  TermsModel(Platform::MainQueue& main, Platform::TaskQueue& worker, TermsStore store,
             WebLookup fromWeb);
  // The app's model: the standard file, and the account's lookup of the hosted database.
  TermsModel(Platform::MainQueue& main, Platform::TaskQueue& worker,
             std::shared_ptr<Account> account);
  ~TermsModel();
  TermsModel(const TermsModel&) = delete;
  TermsModel& operator=(const TermsModel&) = delete;

  const Platform::Observable<State>& state() const;

  // Once per user until `forget`: accepted from this computer's file when it holds a current
  // acceptance, else checking until the web answers (accepted, saved with its own time and the
  // source web) or fails (needed).
  void check(const std::string& userID);
  // Records an acceptance of the documents now in force for the checked user.
  void accept(Platform::Date now);
  void forget();

 private:
  struct Inner;
  std::shared_ptr<Inner> inner_;
};

}  // namespace Pellora
