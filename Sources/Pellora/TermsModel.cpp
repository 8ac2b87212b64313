/*
 * Decides whether a user still has to accept the documents, asking the local store first and the
 * web second. `check` sets the user under question, and a web answer counts only if that user is
 * still the same when it arrives. `accept` and a current web answer both save to the store, so a
 * later check can be settled locally.
 */
#include "Pellora/TermsModel.h"

#include "Pellora/LegalDocuments.h"

namespace Pellora {

struct TermsModel::Inner {
  Inner(Platform::MainQueue& main_, Platform::TaskQueue& worker_, TermsStore store_,
        WebLookup fromWeb_)
      : main(main_), worker(worker_), store(std::move(store_)), fromWeb(std::move(fromWeb_)) {}

  Platform::MainQueue& main;
  Platform::TaskQueue& worker;
  TermsStore store;
  WebLookup fromWeb;
  Platform::Observable<State> state{State::checking};
  std::optional<std::string> userID;
};

TermsModel::TermsModel(Platform::MainQueue& main, Platform::TaskQueue& worker, TermsStore store,
                       WebLookup fromWeb)
    : inner_(std::make_shared<Inner>(main, worker, std::move(store), std::move(fromWeb))) {}

TermsModel::TermsModel(Platform::MainQueue& main, Platform::TaskQueue& worker,
                       std::shared_ptr<Account> account)
    : TermsModel(main, worker, TermsStore::standard(), [account = std::move(account)] {
        // A failed lookup and one that found nothing both come out empty, and both lead to
        // `needed`.
        auto found = account->webAcceptance();
        return found ? *found : std::nullopt;
      }) {}

TermsModel::~TermsModel() = default;

const Platform::Observable<TermsModel::State>& TermsModel::state() const { return inner_->state; }

void TermsModel::check(const std::string& userID) {
  // Repeated calls for the same user neither restart a running lookup nor disturb a settled state.
  if (inner_->userID == userID) return;
  inner_->userID = userID;
  if (const auto local = inner_->store.read(userID); local && local->isCurrent()) {
    inner_->state.set(State::accepted);
    return;
  }
  inner_->state.set(State::checking);
  const std::weak_ptr<Inner> weak = inner_;
  inner_->worker.async([weak, userID, lookup = inner_->fromWeb, &main = inner_->main] {
    auto found = lookup();
    main.async([weak, userID, found = std::move(found)] {
      const auto inner = weak.lock();
      // If user A's answer arrives after a check of user B or after `forget`, it is dropped and
      // nothing is saved.
      if (!inner || inner->userID != userID) return;
      if (found && found->isCurrent()) {
        inner->store.save(*found, userID);
        inner->state.set(State::accepted);
      } else {
        inner->state.set(State::needed);
      }
    });
  });
}

void TermsModel::accept(Platform::Date now) {
  if (!inner_->userID) return;
  const std::string version(LegalDocuments::version);
  inner_->store.save({version, version, now, TermsAcceptance::Source::app}, *inner_->userID);
  inner_->state.set(State::accepted);
}

// Clearing the user also lets the next `check` of the same user run in full.
void TermsModel::forget() {
  inner_->userID.reset();
  inner_->state.set(State::checking);
}

}  // namespace Pellora
