/*
 * Builds requests to the web API, sends them and turns refusals into problems that carry a
 * sentence. `get`, `app` and `post` shape an address or a body and meet in `send`, which goes
 * through `WebRequests` with the account and gives it a mapping built on `problem`. `file` goes
 * straight to the session instead, without the account, and sorts the session's failures itself.
 * Both log failures under a label made from only the address's path or host. The methods change no
 * member, so calls share just the account and the session.
 */
#include "BrevaneLibrary/LibraryAPI.h"

#include <array>
#include <string_view>

#include "BrevaneLibrary/LibraryLog.h"
#include "BrevaneWeb/WebRequests.h"
#include "Platform/Net/UrlComponents.h"

namespace BrevaneLibrary {

namespace {

using BrevaneWeb::WebFailure;
using StreamBase::Json;

constexpr std::string_view libraryPrefix = "api/mobile/v1/library/";
constexpr std::string_view appPrefix = "api/mobile/v1/";

// Every byte but the unreserved ones percent-encoded, so that a value holding "&", "=", "+"
// or "#" stays one value.
std::string queryEncoded(std::string_view text) {
  // A value such as "a&b=c" becomes "a%26b%3Dc"; text that is not ASCII is encoded byte by byte.
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 0x0f];
    }
  }
  return encoded;
}

struct KnownCode {
  std::string_view code;
  Problem::Kind kind;
  std::string_view message;
};

constexpr std::string_view notAccepted =
    "Brevane didn't accept this request from Tessary. Update Tessary, then try again.";
constexpr std::string_view signInExpired = "Your sign-in has expired. Sign in again.";
constexpr std::string_view noLongerAvailable = "That's no longer available.";
constexpr std::string_view tooMany = "Too many requests at once. Wait a minute, then try again.";

// Codes that `problem` recognises before it looks at the status. The sentence given here replaces
// any message the server sent. The array's size must follow the number of rows: a spare row would
// have an empty code and match an answer whose code is empty.
constexpr std::array<KnownCode, 12> knownCodes{{
    {"email_unconfirmed", Problem::Kind::refused,
     "Confirm your email first, using the message we sent you."},
    {"account_deletion_pending", Problem::Kind::refused,
     "Your account is scheduled for deletion. Restore it on the web to keep using Brevane."},
    {"not_approved", Problem::Kind::refused,
     "These slides aren't approved yet. Approve them in Quillory, then check again."},
    {"not_generated", Problem::Kind::refused,
     "The lower thirds haven't been made yet. In Quillory, download Lower Thirds once, then check "
     "again."},
    {"not_found", Problem::Kind::refused, noLongerAvailable},
    {"forbidden", Problem::Kind::refused, "Your account can't see this church's content."},
    {"unauthenticated", Problem::Kind::signIn, signInExpired},
    {"invalid_token", Problem::Kind::signIn, signInExpired},
    {"invalid_request", Problem::Kind::refused, notAccepted},
    {"payload_too_large", Problem::Kind::refused, notAccepted},
    {"method_not_allowed", Problem::Kind::refused, notAccepted},
    {"rate_limited", Problem::Kind::retry, tooMany},
}};

struct ErrorAnswer {
  std::optional<std::string> code;
  std::optional<std::string> message;
};

// The "error" object of a refused answer; a body of any other shape gives neither part.
ErrorAnswer errorAnswer(std::string_view body) {
  // Filled step by step, so a body with a usable code but a message of the wrong type still gives
  // its code.
  ErrorAnswer answer;
  try {
    const Json document = StreamBase::parseJson(body);
    if (!document.is_object()) return answer;
    const auto error = document.find("error");
    if (error == document.end() || !error->is_object()) return answer;
    const auto code = error->find("code");
    if (code != error->end() && code->is_string()) answer.code = code->get<std::string>();
    const auto message = error->find("message");
    // An empty message counts as none, so that `problem` uses its own sentence instead of showing
    // a blank one.
    if (message != error->end() && message->is_string() && !message->get<std::string>().empty()) {
      answer.message = message->get<std::string>();
    }
  } catch (const std::exception&) {
    // Not JSON: an answer without code or message.
  }
  return answer;
}

// Only the path goes into the log, which keeps the query's values out of it. An address that
// cannot be split gives an empty label.
std::string logLabel(const std::string& url) {
  const auto parts = Platform::UrlComponents::split(url);
  return parts ? parts->path : std::string();
}

}  // namespace

LibraryAPI::LibraryAPI(std::shared_ptr<BrevaneWeb::WebAccount> account,
                       std::shared_ptr<Platform::HttpSession> urlSession,
                       LibraryDeadlines deadlines)
    : account_(std::move(account)), urlSession_(std::move(urlSession)), deadlines_(deadlines) {}

std::string LibraryAPI::under(std::string_view prefix, std::string_view path) const {
  // The web address may end in any number of slashes; exactly one is put between it and the
  // prefix.
  std::string address = account_->webURL();
  while (!address.empty() && address.back() == '/') address.pop_back();
  address += '/';
  address += prefix;
  address += path;
  return address;
}

std::string LibraryAPI::base(std::string_view path) const { return under(libraryPrefix, path); }

WebResult<std::string> LibraryAPI::get(std::string_view path, const Query& query,
                                       const Platform::Cancellation& cancellation) const {
  return getAt(base(path), query, cancellation);
}

WebResult<std::string> LibraryAPI::app(std::string_view path, const Query& query,
                                       const Platform::Cancellation& cancellation) const {
  return getAt(under(appPrefix, path), query, cancellation);
}

WebResult<std::string> LibraryAPI::getAt(std::string address, const Query& query,
                                         const Platform::Cancellation& cancellation) const {
  // A map keeps its entries sorted by name already.
  char separator = '?';
  // The first member follows "?" and later ones "&": {b: 2, a: 1} gives "?a=1&b=2", and an empty
  // query leaves the address as it is.
  for (const auto& [name, value] : query) {
    address += separator;
    address += queryEncoded(name) + "=" + queryEncoded(value);
    separator = '&';
  }
  Platform::HttpRequest request;
  request.url = std::move(address);
  request.timeoutSeconds = requestTimeoutSeconds;
  request.deadlineSeconds = deadlines_.answerSeconds;
  return send(request, cancellation);
}

WebResult<std::string> LibraryAPI::post(std::string_view path, const Body& body,
                                        const Platform::Cancellation& cancellation) const {
  Json object = Json::object();
  for (const auto& member : body) {
    // The visit stores a text as a JSON string and a list as an array. A name that occurs twice in
    // the body keeps its last value.
    std::visit([&object, &member](const auto& text) { object[member.first] = text; },
               member.second);
  }
  Platform::HttpRequest request;
  request.url = base(path);
  request.method = "POST";
  request.timeoutSeconds = requestTimeoutSeconds;
  request.deadlineSeconds = deadlines_.answerSeconds;
  request.headers = {{"Content-Type", "application/json"}};
  try {
    // Text that is not UTF-8 makes `dump` throw. Catching it here turns it into an ordinary
    // failure before anything is sent.
    request.body = object.dump();
  } catch (const Json::exception&) {
    return BrevaneWeb::failedWith(
        Platform::Failure{std::make_error_code(std::errc::illegal_byte_sequence),
                          "The request holds text that is not UTF-8."});
  }
  return send(request, cancellation);
}

WebResult<std::string> LibraryAPI::send(const Platform::HttpRequest& request,
                                        const Platform::Cancellation& cancellation) const {
  const std::string label = logLabel(request.url);
  // Set once the server's refusal has been mapped and logged. A refusal with a 5xx status can
  // yield the same problem as a missed deadline, and this flag keeps it from being logged a second
  // time as "deadline".
  bool answered = false;
  const auto mapping = [&label, &answered](int status, std::string_view body) {
    answered = true;
    Problem found = problem(status, body);
    LibraryLog::failure(label, status, found.code);
    return found;
  };
  auto result =
      BrevaneWeb::WebRequests::send(request, *account_, *urlSession_, mapping, cancellation);
  if (!result) {
    // Null when the failure carries no problem, as with a cancelled call; nothing is logged then.
    const Problem* found = BrevaneWeb::problemIn(result.error());
    if (found != nullptr && *found == Problem::offline) {
      LibraryLog::failure(label, std::nullopt, "network");
    } else if (found != nullptr && *found == Problem::unavailable && !answered) {
      LibraryLog::failure(label, std::nullopt, "deadline");
    }
  }
  return result;
}

const Problem& LibraryAPI::unfinishedDownload() {
  static const Problem problem(Problem::Kind::retry, "The download didn't finish. Try again.");
  return problem;
}

WebResult<std::string> LibraryAPI::file(const std::string& url, std::optional<std::int64_t> bytes,
                                        const Platform::Cancellation& cancellation) const {
  const auto parts = Platform::UrlComponents::split(url);
  const std::string label = "file on " + (parts ? parts->host : std::string());
  const auto unfinished = [&label](std::optional<int> status,
                                   std::optional<std::string_view> code) {
    LibraryLog::failure(label, status, code);
    return BrevaneWeb::failedWith(unfinishedDownload());
  };
  // A negative size would become a huge number in the cast below, and one above the limit is
  // turned down before any fetch.
  if (bytes && (*bytes < 0 || *bytes > fileBytesLimit))
    return unfinished(std::nullopt, "too_large");

  Platform::HttpRequest request;
  request.url = url;
  // The expected size is also the cap on the body, so a longer file ends as `tooLarge`; without a
  // size the cap is 256 MiB.
  request.maximumBodyBytes = static_cast<std::size_t>(bytes.value_or(fileBytesLimit));
  request.deadlineSeconds = deadlines_.fileSeconds(bytes);
  auto answer = urlSession_->send(request, cancellation);
  if (!answer) {
    using Kind = Platform::HttpFailure::Kind;
    switch (answer.error().kind) {
      // Cancelling is the caller's own wish, so it is not logged and gives no problem to show.
      case Kind::cancelled:
        return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
      case Kind::refusedScheme:
        return unfinished(std::nullopt, "scheme");
      case Kind::tooLarge:
        return unfinished(std::nullopt, "too_large");
      case Kind::overdue:
        LibraryLog::failure(label, std::nullopt, "deadline");
        return BrevaneWeb::failedWith(Problem::unavailable);
      // These three mean that no usable answer came, and they are reported as offline after the
      // switch.
      case Kind::timedOut:
      case Kind::tls:
      case Kind::transport:
        break;
    }
    LibraryLog::failure(label, std::nullopt, "network");
    return BrevaneWeb::failedWith(Problem::offline);
  }
  // Other success statuses fail too: a 206, for example, would hold only part of the file.
  if (answer->status != 200) return unfinished(answer->status, std::nullopt);
  // The cap has already stopped longer bodies, so a difference here means that bytes are missing.
  if (bytes && answer->body.size() != static_cast<std::size_t>(*bytes)) {
    return unfinished(200, "short_file");
  }
  return std::move(answer->body);
}

Problem LibraryAPI::problem(int status, std::string_view body) {
  // A known code decides first, whatever the status. After that the status decides: a 404 with an
  // unlisted code is not called "no longer available" but reaches the last return, which shows the
  // server's message if there is one.
  const ErrorAnswer answer = errorAnswer(body);
  if (answer.code) {
    for (const KnownCode& known : knownCodes) {
      if (known.code == *answer.code) {
        return Problem(known.kind, std::string(known.message), *answer.code);
      }
    }
  }
  // Keeps the server's code even when it is not in the table, so that it reaches the log; the
  // argument stands in only when the server gave none.
  const auto code = [&](std::optional<std::string> withoutServerCode) {
    return answer.code ? answer.code : withoutServerCode;
  };
  if (status == 429) {
    return Problem(Problem::Kind::retry, answer.message.value_or(std::string(tooMany)),
                   code(std::nullopt));
  }
  if (status == 404 && !answer.code) {
    return Problem(Problem::Kind::refused, std::string(noLongerAvailable));
  }
  if (status == 401)
    return Problem(Problem::Kind::signIn, std::string(signInExpired), code(std::nullopt));
  // The server's own message is dropped for 5xx answers in favour of the general sentence.
  if (status >= 500) {
    return Problem(Problem::Kind::retry, Problem::unavailable.message, code("unavailable"));
  }
  return Problem(
      Problem::Kind::refused,
      answer.message.value_or("Brevane couldn't do that (error " + std::to_string(status) +
                              "). Try again, or update Tessary."),
      code(std::nullopt));
}

tl::unexpected<WebFailure> LibraryAPI::unreadable(std::string_view label,
                                                  const std::exception& error) {
  LibraryLog::unreadable(label, error);
  return BrevaneWeb::failedWith(Problem::unreadable);
}

}  // namespace BrevaneLibrary
