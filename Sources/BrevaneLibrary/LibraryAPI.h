#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "BrevaneLibrary/SnakeCase.h"
#include "BrevaneWeb/Problem.h"
#include "BrevaneWeb/WebAccount.h"
#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpSession.h"
#include "StreamBase/Coding/Decoder.h"

namespace BrevaneLibrary {

using BrevaneWeb::Problem;
using BrevaneWeb::WebResult;

// How long each kind of library request may take in all, however steadily its bytes move, so a
// server that trickles its answer cannot hold a board for hours. Each is met with room to spare
// on a slow church line (about 256 kbit/s).
struct LibraryDeadlines {
  // An answer of the API: a listing, a download's addresses (JSON of tens of kilobytes).
  double answerSeconds = 180;
  // A file whose size the API did not give: a preview or a page's picture.
  double pictureSeconds = 300;
  // A file of a given size: this long to set up, then its bytes at the slowest rate.
  double fileSetUpSeconds = Platform::HttpRequest::setUpSeconds;
  double slowestBytesPerSecond = Platform::HttpRequest::slowestBytesPerSecond;

  double fileSeconds(std::optional<std::int64_t> bytes) const {
    if (!bytes) return pictureSeconds;
    return fileSetUpSeconds + static_cast<double>(*bytes) / slowestBytesPerSecond;
  }
};

// The one client through which the content library talks to the maker's web API: addresses
// of the library's endpoints, GET and POST through the authorised sender, decoding of answers,
// plain downloads of the file addresses the API hands out, and a problem with a sentence for
// every refused answer. A value: copies share the account and the session and nothing else.
// The calls block the calling worker thread (never the main queue); any number may run at once.
class LibraryAPI {
 public:
  using Query = std::map<std::string, std::string>;
  // A member of a POST's JSON object: a text or a list of texts.
  using BodyValue = std::variant<std::string, std::vector<std::string>>;
  using Body = std::vector<std::pair<std::string, BodyValue>>;

  // Every answer of the API is read whole into memory, so none may pass this bound.
  static constexpr std::size_t answerBytesLimit = Platform::HttpRequest::defaultMaximumBodyBytes;
  // Nor may a downloaded file pass this one, nor its expected size where one is given.
  static constexpr std::int64_t fileBytesLimit = 256 * 1024 * 1024;
  static constexpr double requestTimeoutSeconds = 60;

  LibraryAPI(std::shared_ptr<BrevaneWeb::WebAccount> account,
             std::shared_ptr<Platform::HttpSession> urlSession, LibraryDeadlines deadlines = {});

  const std::shared_ptr<BrevaneWeb::WebAccount>& account() const { return account_; }
  const std::shared_ptr<Platform::HttpSession>& urlSession() const { return urlSession_; }

  // GET of a library endpoint ("api/mobile/v1/library/" and the path under the web address),
  // its query sorted by name.
  WebResult<std::string> get(std::string_view path, const Query& query,
                             const Platform::Cancellation& cancellation) const;
  // GET of an endpoint beside the library, under "api/mobile/v1/".
  WebResult<std::string> app(std::string_view path, const Query& query,
                             const Platform::Cancellation& cancellation) const;
  // POST of the body as one JSON object (members in the order given) to a library endpoint.
  WebResult<std::string> post(std::string_view path, const Body& body,
                              const Platform::Cancellation& cancellation) const;

  // Decodes an answer as a T, its member names converted from snake case first. An answer that
  // does not decode is logged under the label ("library/" and the path, by convention) and
  // fails with `Problem::unreadable`.
  template <class T>
  static WebResult<T> decode(std::string_view bytes, std::string_view label) {
    try {
      const StreamBase::Json document = SnakeCase::parseConverted(bytes);
      return StreamBase::Decoder(document).decode<T>();
    } catch (const std::exception& error) {
      return unreadable(label, error);
    }
  }

  // Downloads a file address the API handed out, as a plain GET without the bearer token.
  // Succeeds only with status 200 and, when `bytes` is given, exactly that many bytes; other
  // answers fail with "The download didn't finish. Try again." (kind retry), as do addresses
  // other than http(s) and files beyond `fileBytesLimit` or their expected size (refused
  // before fetching when the expected size is beyond the bound). No answer at all is offline;
  // one that passes its deadline is `Problem::unavailable`.
  WebResult<std::string> file(const std::string& url, std::optional<std::int64_t> bytes,
                              const Platform::Cancellation& cancellation) const;

  // The problem a refused answer of the API stands for, from its error code or its status.
  static Problem problem(int status, std::string_view body);

  // The failed download's problem.
  static const Problem& unfinishedDownload();

 private:
  std::string base(std::string_view path) const;
  std::string under(std::string_view prefix, std::string_view path) const;
  WebResult<std::string> getAt(std::string address, const Query& query,
                               const Platform::Cancellation& cancellation) const;
  WebResult<std::string> send(const Platform::HttpRequest& request,
                              const Platform::Cancellation& cancellation) const;
  static tl::unexpected<BrevaneWeb::WebFailure> unreadable(std::string_view label,
                                                           const std::exception& error);

  std::shared_ptr<BrevaneWeb::WebAccount> account_;
  std::shared_ptr<Platform::HttpSession> urlSession_;
  LibraryDeadlines deadlines_;
};

}  // namespace BrevaneLibrary
