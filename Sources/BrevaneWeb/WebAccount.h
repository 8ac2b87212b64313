#pragma once

#include <string>

#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/Cancellation.h"

namespace BrevaneWeb {

// What a client of the maker's web API needs of the signed-in account. The calls block the
// caller's worker thread, never the main queue; any number of threads may call at once.
class WebAccount {
 public:
  virtual ~WebAccount() = default;

  // The base address of the maker's web API ("https://…").
  virtual std::string webURL() const = 0;

  // A valid access token. With `force` false the account may give the one it holds; with
  // `force` true it must get a fresh one even when the one it holds has not expired. Fails as
  // it comes: normally with a problem (`Problem::signedOut`, `Problem::expired`,
  // `Problem::offline`), or with a cancellation once `cancellation` is cancelled.
  virtual WebResult<std::string> accessToken(bool force,
                                             const Platform::Cancellation& cancellation) = 0;

  // Told that a request found the user signed out.
  virtual void signInNeeded() {}
};

}  // namespace BrevaneWeb
