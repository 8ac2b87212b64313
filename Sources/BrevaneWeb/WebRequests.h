#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "BrevaneWeb/Problem.h"
#include "BrevaneWeb/WebAccount.h"
#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpSession.h"

namespace BrevaneWeb {

// The authorised sender of every request to the maker's web API. Holds no state.
namespace WebRequests {

// Maps a refused answer (its status and body) to the problem the caller fails with.
using ProblemMapping = std::function<Problem(int status, std::string_view body)>;

// Sends the request as the caller built it, with only its "Authorization" header set to the
// account's bearer token, and gives the body of an answer from 200 to 299. After a first 401 it
// asks the account for a fresh token once and sends again; every other refused answer (a second
// 401 too) fails with what `problem` gives for it, called at most once and on this thread. An
// answer that never arrives fails with `Problem::offline`, one past the request's deadline with
// `Problem::unavailable`, one too large to read with `Problem::unreadable`, a cancelled one with
// `Cancelled`. Before failing with a problem of kind `signIn` it tells the account
// (`signInNeeded`). Blocks the calling worker thread; logs nothing.
WebResult<std::string> send(const Platform::HttpRequest& request, WebAccount& account,
                            Platform::HttpSession& session, const ProblemMapping& problem,
                            const Platform::Cancellation& cancellation);

}  // namespace WebRequests

}  // namespace BrevaneWeb
