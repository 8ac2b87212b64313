/*
 * Keeps the signed-in session, in memory and in the session store, and makes the web requests that
 * depend on it. The session is read and replaced under one mutex, which is let go while a request
 * runs. Calls that need a token ask accessToken, which renews a session close to its end through
 * refresh; callers arriving together share one exchange on the worker queue. Hosted table requests
 * then go through rows, while post hands the account itself to WebRequests. When the service
 * refuses the refresh token and the store holds no newer one, reject drops the session and signals
 * it.
 */
#include "Pellora/Account.h"

#include "BrevaneWeb/WebRequests.h"
#include "Pellora/AccountLog.h"
#include "Pellora/WebAddress.h"
#include "Platform/Http/HttpHeader.h"
#include "StreamBase/Coding/Encoding.h"

namespace Pellora {

using BrevaneWeb::Problem;

namespace {

// This one only labels log entries. The two below are also the paths their requests are sent to,
// so changing their text changes the request.
constexpr std::string_view refreshRoute = "auth/v1/token refresh";
constexpr std::string_view churchesRoute = "rest/v1/rpc/list_my_churches";
constexpr std::string_view acceptancesRoute = "rest/v1/owner_legal_acceptances";

tl::unexpected<BrevaneWeb::WebFailure> failedWith(Problem problem) {
  return BrevaneWeb::failedWith(std::move(problem));
}

// A request of the sign-in services that got no answer: one the service was too slow to give
// is the service's, any other the connection's.
tl::unexpected<BrevaneWeb::WebFailure> unanswered(const BrevaneWeb::WebFailure& failure) {
  const Problem* problem = BrevaneWeb::problemIn(failure);
  return failedWith(problem && *problem == Problem::unavailable ? Problem::unavailable
                                                                : Problem::offline);
}

}  // namespace

// One refresh in flight: its result once it has one.
struct Account::Flight {
  // Empty while the exchange runs. The worker fills it under the account's mutex, and waiters
  // holding the flight can still read it after the account has let the flight go.
  std::optional<Result<AuthSession>> result;
  // Callers now blocked in refresh, counted under the same mutex.
  std::size_t waiters = 0;
};

Account::Account(PelloraConfig config, std::shared_ptr<SessionStore> store,
                 std::shared_ptr<Platform::HttpSession> http, Clock now, double deadlineSeconds)
    : config_(std::move(config)),
      store_(std::move(store)),
      http_(std::move(http)),
      now_(std::move(now)),
      deadlineSeconds_(deadlineSeconds),
      worker_(std::make_unique<Platform::SerialQueue>("Tessary account")) {}

Account::~Account() {
  // A refresh on the queue sends its request with this cancellation, so it is told to stop before
  // the queue is torn down.
  ending_.cancel();
  worker_.reset();
}

std::optional<AuthSession>& Account::sessionLocked() {
  // The caller holds mutex_. Only a found session is remembered: while the store is empty, each
  // call reads it again. Dropping a session therefore means clearing both, or the next call would
  // bring it back from the store.
  if (!cached_) cached_ = store_->read();
  return cached_;
}

bool Account::isRejected() {
  std::lock_guard<std::mutex> hold(mutex_);
  return isRejected_;
}

std::optional<AuthSession> Account::current() {
  std::lock_guard<std::mutex> hold(mutex_);
  return sessionLocked();
}

std::size_t Account::refreshWaiters() {
  std::lock_guard<std::mutex> hold(mutex_);
  return refreshing_ ? refreshing_->waiters : 0;
}

// The order matters: 429 and 401 have meanings of their own and must be taken out before the
// general refusal below 500. A 200 gets here from exchange and rows when its body could not be
// read.
Problem Account::problem(int status, const std::optional<std::string>& code) {
  if (status == 429) return Problem::busy;
  if (status == 401) return Problem::expired;
  if (status == 200) return Problem::unreadable;
  if (status < 500) {
    return Problem(Problem::Kind::refused,
                   "Brevane didn't accept this request from Tessary (error " +
                       std::to_string(status) + "). Update Tessary, then try again.",
                   code);
  }
  return Problem::unavailable;
}

// The common part of the requests to the hosted service. The timeout varies by call, the deadline
// is the account's. Authorization is left to the caller, because a refresh is sent without an
// access token.
Platform::HttpRequest Account::hostedRequest(std::string method, std::string url,
                                             double timeout) const {
  Platform::HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  request.timeoutSeconds = timeout;
  request.deadlineSeconds = deadlineSeconds_;
  request.maximumBodyBytes = largestAnswer;
  Platform::setHeader(request.headers, "apikey", config_.supabaseKey);
  return request;
}

Account::Result<Account::Answer> Account::send(const Platform::HttpRequest& request,
                                               const Platform::Cancellation& cancellation) {
  auto answer = http_->send(request, cancellation);
  if (!answer) {
    // Looked at before the kind of failure, so that a caller who gave up gets a cancellation and
    // not a connection problem.
    if (cancellation.isCancelled()) return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
    if (answer.error().kind == Platform::HttpFailure::Kind::overdue) {
      return failedWith(Problem::unavailable);
    }
    return failedWith(Problem::offline);
  }
  // Any status counts as an answer here; the callers judge it.
  return Answer{answer->status, std::move(answer->body)};
}

Account::Result<void> Account::signIn(const std::string& code, const std::string& verifier,
                                      const Platform::Cancellation& cancellation) {
  Platform::HttpRequest request;
  request.method = "POST";
  request.url = WebAddress::appending(config_.webURL, "auth/desktop-token").absoluteString;
  request.timeoutSeconds = 60;
  request.deadlineSeconds = deadlineSeconds_;
  request.maximumBodyBytes = largestAnswer;
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  Platform::setHeader(request.headers, "X-Qov-Client", "tessary");
  request.body = StreamBase::jsonText({{"code", code}, {"code_verifier", verifier}});
  // A sign-in that could not be sent, cancelled or not, is one the user can try again.
  const auto answer = send(request, cancellation);
  if (!answer) return unanswered(answer.error());
  if (answer->status == 200) {
    if (auto session = parse(answer->body, now_())) {
      // The new session replaces the old one in memory and in the store under one lock. A refresh
      // still running for the old session then finds a different refresh token and discards its
      // own answer.
      std::lock_guard<std::mutex> hold(mutex_);
      cached_ = *session;
      isRejected_ = false;
      store_->save(*session);
      return {};
    }
  }
  // A 200 whose body gives no session also arrives here and is reported as unreadable. Other
  // statuses below 500, apart from 429, ask the user to sign in again.
  AccountLog::failure("auth/desktop-token", answer->status, errorCode(answer->body));
  if (answer->status == 200) return failedWith(Problem::unreadable);
  if (answer->status == 429) return failedWith(Problem::busy);
  if (answer->status < 500) {
    return failedWith(
        Problem(Problem::Kind::retry, "That sign-in didn't finish. Please sign in again."));
  }
  return failedWith(Problem::unavailable);
}

void Account::signOut() {
  std::optional<AuthSession> ended;
  {
    // The session is gone locally before the service is told, so the user is signed out even if
    // the request fails. The copy taken first supplies the access token for that request.
    std::lock_guard<std::mutex> hold(mutex_);
    ended = sessionLocked();
    cached_.reset();
    store_->remove();
  }
  if (!ended) return;
  auto request = hostedRequest(
      "POST",
      WebAddress::withQuery(WebAddress::appending(config_.supabaseURL, "auth/v1/logout"),
                            {{"scope", "local"}})
          .absoluteString,
      10);
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  Platform::setHeader(request.headers, "Authorization", "Bearer " + ended->accessToken);
  (void)http_->send(request, ending_);
}

Account::Result<std::string> Account::accessToken(bool force,
                                                  const Platform::Cancellation& cancellation) {
  std::optional<AuthSession> session;
  {
    // Copied so that the lock is free again before refresh, which takes the same mutex.
    std::lock_guard<std::mutex> hold(mutex_);
    session = sessionLocked();
  }
  if (!session) return failedWith(Problem::signedOut);
  // A token is handed out only with more than refreshMargin seconds left, so that it does not run
  // out on its way. With force, even a token with time left is renewed.
  if (!force && session->expiresAt.seconds(now_()) > refreshMargin) return session->accessToken;
  auto refreshed = refresh(*session, cancellation);
  if (!refreshed) return tl::unexpected(refreshed.error());
  return refreshed->accessToken;
}

void Account::signInNeeded() { signInNeeds_.send(); }

Account::Result<AuthSession> Account::refresh(const AuthSession& session,
                                              const Platform::Cancellation& cancellation) {
  // The waiter wakes when the refresh settles or when its own caller gives up. Registered
  // before the lock is taken, and ended after it is let go, since its action takes the lock.
  const auto wake = cancellation.onCancel([this] {
    std::lock_guard<std::mutex> hold(mutex_);
    settled_.notify_all();
  });
  std::unique_lock<std::mutex> hold(mutex_);
  std::shared_ptr<Flight> flight = refreshing_;
  // If three callers arrive together, the first makes the flight and queues one exchange; the
  // other two wait on that flight, and the sessions they passed are not used. One refresh token is
  // thus not sent several times at once.
  if (!flight) {
    flight = std::make_shared<Flight>();
    refreshing_ = flight;
    // The caller's cancellation is not passed on: giving up ends only that caller's wait, while
    // the exchange goes on for the others and still saves the new session.
    worker_->async([this, flight, session] {
      // Runs before the lock is taken, since exchange locks mutex_ itself.
      auto result = exchange(session, false);
      std::lock_guard<std::mutex> done(mutex_);
      flight->result = std::move(result);
      // Cleared under the same lock that sets the result, so a later caller starts a new exchange
      // instead of joining a finished one.
      if (refreshing_ == flight) refreshing_.reset();
      settled_.notify_all();
    });
  }
  ++flight->waiters;
  // Waiting lets go of the mutex, which the worker needs to deliver the result. The condition is
  // checked before sleeping too, so a cancellation that came earlier is not missed.
  settled_.wait(hold, [&] { return flight->result || cancellation.isCancelled(); });
  --flight->waiters;
  // A result that is already there wins over a cancellation arriving at the same time.
  if (!flight->result) return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
  return *flight->result;
}

Account::Result<Account::Answer> Account::auth(std::string_view path, std::string_view grant,
                                               const StreamBase::Json& body) {
  auto request =
      hostedRequest("POST",
                    WebAddress::withQuery(
                        WebAddress::appending(config_.supabaseURL, "auth/v1/" + std::string(path)),
                        {{"grant_type", std::string(grant)}})
                        .absoluteString,
                    60);
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  request.body = StreamBase::jsonText(body);
  const auto answer = send(request, ending_);
  if (!answer) return unanswered(answer.error());
  return answer;
}

// Called without mutex_ held: the request runs unlocked and its answer is applied under the lock.
// The flag again marks the second pass, made with a newer session from the store, and keeps it
// from leading to a third.
Account::Result<AuthSession> Account::exchange(const AuthSession& session, bool again) {
  const auto answer = auth("token", "refresh_token", {{"refresh_token", session.refreshToken}});
  if (!answer) {
    // No answer says nothing about the token, so the session is kept and a later call can try
    // again.
    AccountLog::failure(refreshRoute, std::nullopt, std::string("network"));
    return tl::unexpected(answer.error());
  }
  std::unique_lock<std::mutex> hold(mutex_);
  // A sign-out or another sign-in while the request ran is never undone by its answer.
  const auto& now = sessionLocked();
  if (!now || now->refreshToken != session.refreshToken) return failedWith(Problem::signedOut);
  if (answer->status == 200) {
    if (auto renewed = parse(answer->body, now_())) {
      cached_ = *renewed;
      isRejected_ = false;
      store_->save(*renewed);
      return *renewed;
    }
  }
  const auto code = errorCode(answer->body);
  AccountLog::failure(refreshRoute, answer->status, code);
  const auto refusal = AccountAnswers::refusal(answer->status, answer->body);
  // A failure that is not read as a refusal leaves the session in place.
  if (!refusal) return failedWith(problem(answer->status, code));
  if (*refusal == Refusal::tokenRefused && !again) {
    // Another refresh (another run of the app, say) may have replaced the session already.
    if (const auto stored = store_->read();
        stored && stored->refreshToken != session.refreshToken) {
      AccountLog::logger().info(
          "refresh token already used here; using the keyring's newer session");
      // Set before the second pass, which compares the refresh token it sent with the cached one
      // and would otherwise discard its answer.
      cached_ = *stored;
      if (stored->expiresAt.seconds(now_()) > refreshMargin) return *stored;
      // The second pass takes the mutex again, so it must be free by then.
      hold.unlock();
      return exchange(*stored, true);
    }
  }
  // Reached when the refusal is of another kind, when the store holds nothing newer, or when the
  // second pass was refused as well.
  return failedWith(reject());
}

// Called with mutex_ held, so the cached session, the store and the flag change together. The flag
// stays set until signIn or an exchange saves a new session; signOut does not clear it.
Problem Account::reject() {
  cached_.reset();
  store_->remove();
  isRejected_ = true;
  rejections_.send();
  return Problem::expired;
}

Account::Result<std::vector<StreamBase::Json>> Account::rows(
    Platform::HttpRequest request, std::string_view route,
    const Platform::Cancellation& cancellation) {
  // Can only lower the limit: a request that asks for less keeps its own.
  request.maximumBodyBytes = std::min(request.maximumBodyBytes, largestAnswer);
  const auto answer = send(request, cancellation);
  if (!answer) {
    // A cancelled call is passed on without being logged as a network failure.
    if (BrevaneWeb::isCancellation(answer.error())) return tl::unexpected(answer.error());
    AccountLog::failure(route, std::nullopt, std::string("network"));
    return tl::unexpected(answer.error());
  }
  const auto code = errorCode(answer->body);
  if (answer->status == 200) {
    // A 200 without readable rows falls through, is logged and becomes an unreadable problem.
    if (auto found = AccountAnswers::rows(answer->body)) return std::move(*found);
  }
  AccountLog::failure(route, answer->status, code);
  return failedWith(problem(answer->status, code));
}

Account::Result<std::vector<Church>> Account::churches(const Platform::Cancellation& cancellation) {
  const auto token = accessToken(false, cancellation);
  if (!token) return tl::unexpected(token.error());
  auto request = hostedRequest(
      "POST", WebAddress::appending(config_.supabaseURL, churchesRoute).absoluteString, 60);
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  Platform::setHeader(request.headers, "Authorization", "Bearer " + *token);
  request.body = "{}";
  const auto found = rows(std::move(request), churchesRoute, cancellation);
  if (!found) return tl::unexpected(found.error());
  std::vector<Church> churches;
  for (const auto& row : *found) {
    // A row that gives no church is left out and the rest are kept, so one bad row does not fail
    // the list.
    if (auto church = AccountAnswers::church(row)) churches.push_back(std::move(*church));
  }
  return churches;
}

Account::Result<std::string> Account::post(std::string_view path, const StreamBase::Json& body,
                                           double timeout, double deadline,
                                           Platform::HttpSession& session,
                                           const Platform::Cancellation& cancellation) {
  Platform::HttpRequest request;
  request.method = "POST";
  request.url =
      WebAddress::appending(config_.webURL, "api/mobile/v1/" + std::string(path)).absoluteString;
  Platform::setHeader(request.headers, "Content-Type", "application/json");
  // Writing out JSON throws on text that is not valid UTF-8. Caught here, it becomes an ordinary
  // failure before anything is sent.
  try {
    request.body = body.dump();
  } catch (const StreamBase::Json::type_error&) {
    return tl::unexpected(
        BrevaneWeb::WebFailure(Platform::Failure{std::make_error_code(std::errc::invalid_argument),
                                                 "The request holds text that is not UTF-8."}));
  }
  // Both limits come from the caller; the account's own deadline is not used here.
  request.timeoutSeconds = timeout;
  request.deadlineSeconds = deadline;
  request.maximumBodyBytes = largestAnswer;
  const std::string route(path);
  return BrevaneWeb::WebRequests::send(
      request, *this, session,
      [&route](int status, std::string_view answer) {
        auto found = Problem::fromAPI(status, answer);
        AccountLog::failure(route, status, found.code);
        return found;
      },
      cancellation);
}

Account::Result<std::optional<TermsAcceptance>> Account::webAcceptance(
    const Platform::Cancellation& cancellation) {
  // Read for the user ID in the filter. The token is fetched separately below, as it may have to
  // be renewed first.
  const auto session = current();
  if (!session) return failedWith(Problem::signedOut);
  auto request = hostedRequest(
      "GET",
      WebAddress::withQuery(WebAddress::appending(config_.supabaseURL, acceptancesRoute),
                            {{"select", "terms_version,privacy_version,accepted_at"},
                             {"owner_id", "eq." + session->userID},
                             {"order", "accepted_at.desc"}})
          .absoluteString,
      10);
  const auto token = accessToken(false, cancellation);
  if (!token) return tl::unexpected(token.error());
  Platform::setHeader(request.headers, "Authorization", "Bearer " + *token);
  const auto found = rows(std::move(request), acceptancesRoute, cancellation);
  if (!found) return tl::unexpected(found.error());
  // Rows are requested newest first, so the first one that is current is the latest such
  // acceptance.
  for (const auto& row : *found) {
    if (auto accepted = acceptance(row); accepted && accepted->isCurrent()) return accepted;
  }
  // A success holding nothing: the service answered, but no row was current. Failing to find out
  // is returned as an error above.
  return std::optional<TermsAcceptance>();
}

}  // namespace Pellora
