#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneWeb/Problem.h"
#include "BrevaneWeb/WebAccount.h"
#include "BrevaneWeb/WebFailure.h"
#include "Pellora/AccountAnswers.h"
#include "Pellora/AuthSession.h"
#include "Pellora/Church.h"
#include "Pellora/PelloraConfig.h"
#include "Pellora/SessionStore.h"
#include "Pellora/SignalQueue.h"
#include "Pellora/TermsAcceptance.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpSession.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"

namespace Pellora {

// The user's signed-in session with the maker: exchanges a finished browser sign-in for a
// session, keeps it in memory and in its store, hands out access tokens and refreshes them
// shortly before they expire or when asked, recognises a session the hosted service refused for
// good, signs out and lists the user's churches.
//
// Every call blocks its worker thread (never the main queue); any number may run at once. The
// state sits behind one mutex that no network wait holds, so a sign-out or sign-in may happen
// while a request is under way; every answer is judged against the session as it is when the
// answer arrives. Concurrent token requests that need a refresh share one, which runs on the
// account's own queue: a waiter that gives up never ends it for the others.
class Account final : public AccountAnswers, public BrevaneWeb::WebAccount {
 public:
  using Clock = std::function<Platform::Date()>;
  template <class T>
  using Result = BrevaneWeb::WebResult<T>;

  // How much life a token must have left to be handed out without a refresh (seconds).
  static constexpr double refreshMargin = 60;
  // The most an answer of the sign-in services may hold.
  static constexpr std::size_t largestAnswer = 1024 * 1024;
  // How long a request to the sign-in services (a sign-in, a token, a sign-out, the churches,
  // the acceptances) may take in all, however steadily its bytes move: their answers are a few
  // kilobytes, so this is the service's own time with room to spare on a slow line.
  static constexpr double signInDeadline = 120;

  // `deadlineSeconds`: the deadline of the requests to the sign-in services.
  Account(PelloraConfig config, std::shared_ptr<SessionStore> store,
          std::shared_ptr<Platform::HttpSession> http, Clock now = &Platform::Date::now,
          double deadlineSeconds = signInDeadline);
  // Ends the requests still in flight; nobody may be waiting in a call.
  ~Account() override;
  Account(const Account&) = delete;
  Account& operator=(const Account&) = delete;

  const PelloraConfig& config() const { return config_; }
  std::string webURL() const override { return config_.webURL.absoluteString; }

  // One signal for every rejection of the session, and for every `signInNeeded`.
  SignalQueue& rejections() { return rejections_; }
  SignalQueue& signInNeeds() { return signInNeeds_; }

  bool isRejected();
  // The session the account holds (read from the store while it holds none).
  std::optional<AuthSession> current();

  // Exchanges the code of a finished browser sign-in, with its verifier, for a session.
  Result<void> signIn(const std::string& code, const std::string& verifier,
                      const Platform::Cancellation& cancellation = {});
  // Forgets the session at once, then ends it at the hosted service (whose answer, or lack of
  // one, changes nothing). Never fails.
  void signOut();

  Result<std::string> accessToken(bool force, const Platform::Cancellation& cancellation) override;
  void signInNeeded() override;

  // The user's active churches, in the service's order.
  Result<std::vector<Church>> churches(const Platform::Cancellation& cancellation = {});
  // Sends a prepared request to the hosted database and gives its answer's rows. Never
  // refreshes the token: a 401 fails as `Problem::expired`.
  Result<std::vector<StreamBase::Json>> rows(Platform::HttpRequest request, std::string_view route,
                                             const Platform::Cancellation& cancellation = {});
  // Posts the body as JSON to the maker's web API ("api/mobile/v1/" + path) with the bearer
  // token and gives the body of a 2xx answer. A refused answer fails with
  // `Problem::fromAPI` after one account-log line naming the path, the status and the code; a
  // body that cannot be written as JSON (text that is not UTF-8) fails unsent, as an
  // `std::errc::invalid_argument` file failure. `timeout` is the idle time-out in seconds,
  // `deadline` the most the whole request may take.
  Result<std::string> post(std::string_view path, const StreamBase::Json& body, double timeout,
                           double deadline, Platform::HttpSession& session,
                           const Platform::Cancellation& cancellation = {});
  // The newest acceptance of the documents now in force that the hosted database holds for the
  // signed-in user; nothing when none is current.
  Result<std::optional<TermsAcceptance>> webAcceptance(
      const Platform::Cancellation& cancellation = {});

  // The problem of a refused answer of the hosted service.
  static BrevaneWeb::Problem problem(int status, const std::optional<std::string>& code);

  // How many callers wait for the refresh in flight (for diagnostics).
  std::size_t refreshWaiters();

 private:
  struct Flight;
  struct Answer {
    int status = 0;
    std::string body;
  };

  std::optional<AuthSession>& sessionLocked();
  Result<AuthSession> refresh(const AuthSession& session,
                              const Platform::Cancellation& cancellation);
  Result<AuthSession> exchange(const AuthSession& session, bool again);
  Result<Answer> auth(std::string_view path, std::string_view grant, const StreamBase::Json& body);
  Result<Answer> send(const Platform::HttpRequest& request,
                      const Platform::Cancellation& cancellation);
  Platform::HttpRequest hostedRequest(std::string method, std::string url, double timeout) const;
  BrevaneWeb::Problem reject();

  const PelloraConfig config_;
  const std::shared_ptr<SessionStore> store_;
  const std::shared_ptr<Platform::HttpSession> http_;
  const Clock now_;
  const double deadlineSeconds_;
  SignalQueue rejections_;
  SignalQueue signInNeeds_;

  std::mutex mutex_;
  std::condition_variable settled_;
  std::optional<AuthSession> cached_;
  bool isRejected_ = false;
  std::shared_ptr<Flight> refreshing_;

  const Platform::Cancellation ending_;            // the account's own requests end with it
  std::unique_ptr<Platform::SerialQueue> worker_;  // last: its work uses everything above
};

}  // namespace Pellora
