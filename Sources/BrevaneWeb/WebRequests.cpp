/*
 * Sends a request with the account's token and sorts every outcome into a body or a `WebFailure`.
 * `attempt` runs the exchange, with at most one repeat after a 401, and `failureOf` translates
 * transport failures; `send` wraps both so that the account hears of a sign-in problem from one
 * place, whichever step produced it.
 */
#include "BrevaneWeb/WebRequests.h"

#include "Platform/Http/HttpHeader.h"

namespace BrevaneWeb::WebRequests {

namespace {

using Platform::HttpFailure;

// Cancellation is tested first, and on the token too, so a request that timed out or lost its
// connection after being cancelled still counts as cancelled and shows the user nothing.
WebFailure failureOf(const HttpFailure& failure, const Platform::Cancellation& cancellation) {
  if (failure.kind == HttpFailure::Kind::cancelled || cancellation.isCancelled()) {
    return Cancelled{};
  }
  // An answer beyond any bound a reply of the web API can have is not one this build can read.
  if (failure.kind == HttpFailure::Kind::tooLarge) return Problem::unreadable;
  // A server that takes longer than any answer may is not one that can serve now.
  if (failure.kind == HttpFailure::Kind::overdue) return Problem::unavailable;
  return Problem::offline;
}

WebResult<std::string> attempt(const Platform::HttpRequest& request, WebAccount& account,
                               Platform::HttpSession& session, const ProblemMapping& problem,
                               const Platform::Cancellation& cancellation) {
  Platform::HttpRequest copy = request;
  // Allows one forced token per call. Answers 401, then 200 give the second body; 401, then 401
  // end in `problem`, so the loop sends at most twice.
  bool forced = false;
  auto token = account.accessToken(false, cancellation);
  while (true) {
    // Covers the first token and the forced one alike; the account's failure is passed on as it
    // came, without sending.
    if (!token) return failedWith(token.error());
    Platform::setHeader(copy.headers, "Authorization", "Bearer " + *token);
    auto answer = session.send(copy, cancellation);
    if (!answer) return failedWith(failureOf(answer.error(), cancellation));
    if (answer->status >= 200 && answer->status <= 299) return std::move(answer->body);
    if (answer->status == 401 && !forced) {
      forced = true;
      token = account.accessToken(true, cancellation);
      continue;
    }
    return failedWith(problem(answer->status, answer->body));
  }
}

}  // namespace

WebResult<std::string> send(const Platform::HttpRequest& request, WebAccount& account,
                            Platform::HttpSession& session, const ProblemMapping& problem,
                            const Platform::Cancellation& cancellation) {
  auto result = attempt(request, account, session, problem, cancellation);
  if (!result) {
    const Problem* found = problemIn(result.error());
    // The problem may come from the account's token call or from the caller's mapping; both are
    // reported here.
    if (found != nullptr && found->kind == Problem::Kind::signIn) account.signInNeeded();
  }
  return result;
}

}  // namespace BrevaneWeb::WebRequests
