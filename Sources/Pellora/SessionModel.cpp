/*
 * Keeps the signed-in identity and the state of a sign-in as observables, and changes them only on
 * the main queue. Calls that may block go through `away`: the account is asked on the worker, and
 * the answer is applied back on the main queue if the model still exists. A browser sign-in runs
 * from `startBrowserSignIn` through `receive` and `signIn` to `signedIn`, which publishes an
 * identity or shows a problem. A rejection takes two steps: it is first noted and the stored
 * identity removed, then `finishRejection` clears the identity on show.
 */
#include "Pellora/SessionModel.h"

#include "Pellora/WebAddress.h"

namespace Pellora {

using BrevaneWeb::Problem;

// Held by a shared pointer so that queued work can keep a weak one and find out whether the model
// is gone.
struct SessionModel::Inner : std::enable_shared_from_this<Inner> {
  Inner(Platform::MainQueue& main_, Platform::TaskQueue& worker_, std::shared_ptr<Account> account_,
        IdentityStore store_, Enter enter_, Leave leave_)
      : main(main_),
        worker(worker_),
        account(std::move(account_)),
        store(std::move(store_)),
        enter(std::move(enter_)),
        leave(std::move(leave_)) {}

  Platform::MainQueue& main;
  Platform::TaskQueue& worker;
  const std::shared_ptr<Account> account;
  const IdentityStore store;
  const Enter enter;
  const Leave leave;

  Platform::Observable<std::optional<Identity>> identity{std::nullopt};
  Platform::Observable<bool> isRejected{false};
  Platform::Observable<bool> needsSignIn{false};
  Platform::Observable<bool> isSigningIn{false};
  Platform::Observable<std::optional<Problem>> problem{std::nullopt};
  Platform::Observable<std::optional<BrowserSignIn>> pending{std::nullopt};

  // Runs `work` on the worker and hands its result to `then` on the main queue, while the
  // model lives.
  template <class Work, class Then>
  void away(Work work, Then then) {
    // The task holds no strong reference to the model, so `work` must own what it uses, as the
    // callers do by capturing the account. Both queues must outlive the tasks. `work` runs even
    // when the model has gone meanwhile; only `then` is skipped.
    worker.async([weak = weak_from_this(), work = std::move(work), then = std::move(then),
                  &main = main]() mutable {
      auto result = work();
      main.async([weak, then = std::move(then), result = std::move(result)]() mutable {
        if (const auto inner = weak.lock()) then(*inner, std::move(result));
      });
    });
  }

  // Observers are told last, when `enter` has run and the identity is stored.
  void publish(const Identity& settled) {
    if (enter) enter(settled);
    store.save(settled);
    identity.set(settled);
  }

  // The notice is only a reason to ask: the flag is set if the account confirms the rejection and
  // someone is still signed in. The identity stays in place until `finishRejection`, but its
  // stored copy goes now, so the next start does not bring it back.
  void rejectionCheck() {
    away([account = account] { return account->isRejected(); },
         [](Inner& inner, bool rejected) {
           if (rejected && inner.identity.get()) {
             inner.isRejected.set(true);
             inner.store.remove();
           }
         });
  }

  struct SignedIn {
    std::optional<Problem> failure;
    std::optional<AuthSession> session;
    std::vector<Church> churches;
  };

  // A failure that carries no problem of its own becomes one of kind retry with the failure's
  // description as its text.
  static Problem problemOf(const BrevaneWeb::WebFailure& failure) {
    if (const auto* found = BrevaneWeb::problemIn(failure)) return *found;
    return Problem(Problem::Kind::retry, BrevaneWeb::describe(failure));
  }

  void signIn(std::string code, std::string verifier) {
    isSigningIn.set(true);
    problem.set(std::nullopt);
    away(
        [account = account, code = std::move(code), verifier = std::move(verifier)] {
          SignedIn result;
          if (auto exchanged = account->signIn(code, verifier); !exchanged) {
            result.failure = problemOf(exchanged.error());
            return result;
          }
          // Asked only after the exchange has succeeded. A failure here ends the attempt too,
          // since an identity is not published without its churches.
          auto churches = account->churches();
          if (!churches) {
            result.failure = problemOf(churches.error());
            return result;
          }
          result.churches = std::move(*churches);
          result.session = account->current();
          return result;
        },
        [](Inner& inner, SignedIn result) { inner.signedIn(std::move(result)); });
  }

  // Settles an attempt: a first sign-in takes the first church, the same user signing in again
  // keeps the chosen one, and a different user is refused. Whichever way it goes, `isSigningIn`
  // ends up false.
  void signedIn(SignedIn result) {
    // Must come before the user is compared below, where the session is read without another
    // check.
    if (!result.failure && !result.session) result.failure = Problem::signedOut;
    if (!result.failure && result.churches.empty()) {
      result.failure = Problem(Problem::Kind::refused,
                               "This account has no church yet. Finish setting up at " +
                                   WebAddress::host(account->config().webURL.absoluteString) +
                                   ", then sign in again.");
    }
    if (result.failure) return failedSignIn(*result.failure);
    const auto& known = identity.get();
    if (!known) {
      isRejected.set(false);
      needsSignIn.set(false);
      // Copied before the list is moved into the identity; afterwards the list could no longer be
      // asked.
      const std::string first = result.churches.front().id;
      publish({result.session->userID, result.session->email, std::move(result.churches), first});
    } else if (result.session->userID == known->userID) {
      isRejected.set(false);
      needsSignIn.set(false);
      publish({known->userID, known->email, std::move(result.churches), known->churchID});
    } else {
      const Problem different(Problem::Kind::refused, "That is a different account. Sign in with " +
                                                          known->email + ", or sign out first.");
      // The exchange went through for the other user, so the account is signed out on the worker
      // before the problem is shown. The identity on show is left alone.
      away(
          [account = account] {
            account->signOut();
            return true;
          },
          [different](Inner& inner, bool) { inner.failedSignIn(different); });
      // Leaves `isSigningIn` true until the sign-out is done and `failedSignIn` clears it, so
      // `receive` takes no new callback in between.
      return;
    }
    isSigningIn.set(false);
  }

  void failedSignIn(const Problem& failure) {
    problem.set(failure);
    isSigningIn.set(false);
  }
};

SessionModel::SessionModel(Platform::MainQueue& main, Platform::TaskQueue& worker,
                           std::shared_ptr<Account> account, IdentityStore store, Enter enter,
                           Leave leave)
    : inner_(std::make_shared<Inner>(main, worker, std::move(account), std::move(store),
                                     std::move(enter), std::move(leave))) {
  if (auto found = inner_->store.read()) {
    // A stored choice that matches no church falls back to the first one; with an empty list it
    // stays as it was.
    if (!found->church() && !found->churches.empty()) found->churchID = found->churches.front().id;
    // `publish` calls `enter` before it sets the identity, so setting it here lets `enter` find it
    // already in place.
    inner_->identity.set(*found);
    inner_->publish(*found);
  }
  // Weak, because the account is shared and may send its notices after this model has gone.
  const std::weak_ptr<Inner> weak = inner_;
  inner_->account->rejections().read(main, [weak] {
    if (const auto inner = weak.lock()) inner->rejectionCheck();
  });
  // The need counts only while someone is signed in; otherwise there is no identity to renew.
  inner_->account->signInNeeds().read(main, [weak] {
    if (const auto inner = weak.lock(); inner && inner->identity.get()) {
      inner->needsSignIn.set(true);
    }
  });
}

SessionModel::~SessionModel() = default;

const Platform::Observable<std::optional<Identity>>& SessionModel::identity() const {
  return inner_->identity;
}
const Platform::Observable<bool>& SessionModel::isRejected() const { return inner_->isRejected; }
const Platform::Observable<bool>& SessionModel::needsSignIn() const { return inner_->needsSignIn; }
const Platform::Observable<bool>& SessionModel::isSigningIn() const { return inner_->isSigningIn; }
const Platform::Observable<std::optional<Problem>>& SessionModel::problem() const {
  return inner_->problem;
}
const Platform::Observable<std::optional<BrowserSignIn>>& SessionModel::pending() const {
  return inner_->pending;
}
// Either flag lets `receive` take a callback although an identity is already there.
bool SessionModel::mustSignIn() const {
  return inner_->isRejected.get() || inner_->needsSignIn.get();
}
bool SessionModel::isWaitingForBrowser() const { return inner_->pending.get().has_value(); }
const std::shared_ptr<Account>& SessionModel::account() const { return inner_->account; }

// The new pending sign-in carries the verifier that `receive` later needs, so a callback is
// matched against the latest start only.
Platform::Url SessionModel::startBrowserSignIn(bool signUp) {
  const BrowserSignIn signIn;
  inner_->pending.set(signIn);
  inner_->problem.set(std::nullopt);
  return signIn.url(inner_->account->config(), signUp);
}

void SessionModel::cancelBrowserSignIn() { inner_->pending.set(std::nullopt); }

// Refuses while an attempt runs, while a signed-in user has no need to sign in, or when nothing is
// pending. A callback that yields no code leaves the pending sign-in waiting for the right one.
bool SessionModel::receive(std::string_view callback) {
  if (inner_->isSigningIn.get()) return false;
  if (inner_->identity.get() && !mustSignIn()) return false;
  const auto& pending = inner_->pending.get();
  if (!pending) return false;
  auto code = pending->code(callback);
  if (!code) return false;
  // `pending` refers into the observable, so the verifier is copied out before the value is
  // cleared.
  std::string verifier = pending->verifier;
  inner_->pending.set(std::nullopt);
  inner_->signIn(std::move(*code), std::move(verifier));
  return true;
}

void SessionModel::refresh() {
  const auto& known = inner_->identity.get();
  if (!known || inner_->isRejected.get()) return;
  struct Loaded {
    std::optional<std::vector<Church>> churches;
    bool rejected = false;
  };
  inner_->away(
      [account = inner_->account] {
        Loaded loaded;
        if (auto churches = account->churches()) loaded.churches = std::move(*churches);
        // Read after the churches call, so a rejection met during that call is seen here.
        loaded.rejected = account->isRejected();
        return loaded;
      },
      [userID = known->userID](Inner& inner, Loaded loaded) {
        if (loaded.rejected && inner.identity.get()) {
          inner.isRejected.set(true);
          inner.store.remove();
        }
        const auto& now = inner.identity.get();
        if (inner.isRejected.get() || !now || now->userID != userID || !loaded.churches ||
            loaded.churches->empty()) {
          return;
        }
        // The present identity is copied, not the one from the start, so a church chosen during
        // the load is kept.
        Identity renewed = *now;
        renewed.churches = std::move(*loaded.churches);
        inner.identity.set(renewed);
        inner.store.save(renewed);
      });
}

// Does nothing unless a rejection was noted. `leave` runs first, while the identity is still there
// to be read.
void SessionModel::finishRejection() {
  if (!inner_->isRejected.get()) return;
  if (inner_->leave) inner_->leave();
  inner_->identity.set(std::nullopt);
  inner_->isRejected.set(false);
  inner_->needsSignIn.set(false);
  inner_->problem.set(Problem(Problem::Kind::signIn, "Your sign-in has ended. Sign in again."));
}

// An ID that is not among the user's churches is ignored. A listed one goes through `publish`, so
// `enter` runs again for the new church.
void SessionModel::choose(const std::string& churchID) {
  const auto& known = inner_->identity.get();
  if (!known) return;
  bool listed = false;
  for (const Church& church : known->churches) listed = listed || church.id == churchID;
  if (!listed) return;
  Identity chosen = *known;
  chosen.churchID = churchID;
  inner_->publish(chosen);
}

void SessionModel::signOut() {
  if (inner_->leave) inner_->leave();
  inner_->store.remove();
  inner_->identity.set(std::nullopt);
  inner_->isRejected.set(false);
  inner_->needsSignIn.set(false);
  inner_->problem.set(std::nullopt);
  // The interface is signed out already; the account follows on the worker, and nothing waits for
  // its result.
  inner_->away(
      [account = inner_->account] {
        account->signOut();
        return true;
      },
      [](Inner&, bool) {});
}

void SessionModel::show(std::optional<Problem> problem) { inner_->problem.set(std::move(problem)); }

}  // namespace Pellora
