/*
 * Turns one request into a configured curl easy handle, gathers the answer through curl's
 * callbacks and maps curl's ending code to a response or a failure. `make` checks the request
 * before a handle exists, then `setUp` hands curl `this` as the callbacks' data, so the object has
 * to outlive the transfer. A callback can only tell curl to stop, so the reason is kept in
 * `refusedHop_`, `tooLarge_` or `saveFailure_`, and `outcome` looks there before it judges curl's
 * code. `finish` comes last: it settles the saved file, then fulfils the promise.
 */
#include "Platform/Http/CurlTransfer.h"

#include <strings.h>

#include <cmath>
#include <string>
#include <string_view>

#include "Platform/Http/ThisComputer.h"

namespace Platform {

namespace {

// The kind must read on from "redirected to" or "address is": "a plain http address" with both
// flags set gives "The web request was redirected to a plain http address, and this request may go
// only to https addresses."
std::string refusedAddressSentence(std::string_view kind, bool redirected, bool httpsOnly) {
  return std::string(redirected ? "The web request was redirected to "
                                : "The web request's address is ") +
         std::string(kind) +
         (httpsOnly ? ", and this request may go only to https addresses."
                    : ", and plain http may go only to this computer.");
}

// Infinity is above 0 too, so it needs the finite test: it has no clock duration that `deadline`
// could convert it to.
bool isPositiveSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0; }

// Gives the first fault found, or nothing when the request may go to curl.
std::optional<HttpFailure> refusal(const HttpRequest& request) {
  // This comes before the address is judged: curl gets the address as a C string, so with a NUL
  // inside it would read a shorter address than the one checked.
  if (holdsLineBreak(request.url) || !isHttpToken(request.method)) {
    return HttpFailure{HttpFailure::Kind::transport,
                       "The request's address or method holds characters a request cannot."};
  }
  if (const auto kind = forbiddenAddressKind(request.url, request.httpsOnly)) {
    return HttpFailure{HttpFailure::Kind::refusedScheme,
                       refusedAddressSentence(*kind, false, request.httpsOnly)};
  }
  // `setUp` joins name and value into one line, so a CR LF in either would start a further header
  // of its own.
  for (const auto& header : request.headers) {
    if (!isHttpToken(header.name) || holdsLineBreak(header.value)) {
      return HttpFailure{HttpFailure::Kind::transport,
                         "A request header holds characters a header cannot."};
    }
  }
  if (!isPositiveSeconds(request.timeoutSeconds)) {
    return HttpFailure{HttpFailure::Kind::transport,
                       "The request's time-out is not a positive number of seconds."};
  }
  if (!isPositiveSeconds(request.deadlineSeconds)) {
    return HttpFailure{HttpFailure::Kind::transport,
                       "The request's deadline is not a positive number of seconds."};
  }
  return std::nullopt;
}

// Only the codes listed count as TLS failures; any other code falls through to the general
// transport failure in `outcome`.
bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return true;
    default:
      return false;
  }
}

}  // namespace

tl::expected<std::unique_ptr<CurlTransfer>, HttpFailure> CurlTransfer::make(
    const HttpRequest& request, const std::optional<std::filesystem::path>& authorities) {
  if (auto refused = refusal(request)) return tl::unexpected(std::move(*refused));
  // The constructor is private, which `std::make_unique` could not reach.
  std::unique_ptr<CurlTransfer> transfer(new CurlTransfer(request));
  if (!transfer->setUp(authorities)) {
    return tl::unexpected(
        HttpFailure{HttpFailure::Kind::transport, "The web request could not be set up."});
  }
  // The partial file is made last, so a handle that could not be set up leaves nothing on disk.
  if (request.saveTo) {
    auto saved = SavedBody::make(*request.saveTo);
    if (!saved) {
      return tl::unexpected(HttpFailure{HttpFailure::Kind::transport, saved.error().sentence});
    }
    transfer->saved_ = std::move(*saved);
  }
  return transfer;
}

// `started_` is declared before `lastActivity_` and so is set first. Both clocks run from here,
// not from the moment curl begins the transfer.
CurlTransfer::CurlTransfer(const HttpRequest& request)
    : request_(request), started_(Clock::now()), lastActivity_(started_) {}

// curl does not copy the header list, so the handle goes before the lines it points to. The handle
// is null when `curl_easy_init` failed; freeing a null list does nothing.
CurlTransfer::~CurlTransfer() {
  if (handle_) curl_easy_cleanup(handle_);
  curl_slist_free_all(headerLines_);
}

bool CurlTransfer::setUp(const std::optional<std::filesystem::path>& authorities) {
  handle_ = curl_easy_init();
  if (!handle_) return false;
  bool good = true;
  // After the first option curl refuses, the rest are skipped and `setUp` gives false. The value
  // goes on to a variadic function unconverted, so its type must be exactly what the option reads:
  // hence `1L` and the casts to `curl_off_t`.
  const auto set = [&good, this](CURLoption option, auto value) {
    good = good && curl_easy_setopt(handle_, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_NOSIGNAL, 1L);
  // Only web addresses, redirects included: a "file:" redirect would read local files. Each
  // hop is checked again once connected, before anything of the request goes out on it.
  const char* const protocols = request_.httpsOnly ? "https" : "http,https";
  set(CURLOPT_PROTOCOLS_STR, protocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 10L);
  set(CURLOPT_PREREQFUNCTION, &CurlTransfer::beforeRequest);
  set(CURLOPT_PREREQDATA, this);
  // The certificate and the host name are always checked; a session may only name the
  // authorities it trusts.
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Takes the place of curl's default authorities file; the checks above stay on.
  if (authorities) set(CURLOPT_CAINFO, authorities->c_str());
  set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maximumBodyBytes));

  // HEAD needs NOBODY so that curl does not wait for a body. POSTFIELDS keeps only a pointer,
  // which holds because `request_` is const and lives as long as the handle.
  if (request_.method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else if (request_.method != "GET" || !request_.body.empty()) {
    set(CURLOPT_POSTFIELDS, request_.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    // POSTFIELDS makes the request a POST, and this changes just the method's name: a PUT with 5
    // bytes is sent the way a POST would be, but says PUT.
    if (request_.method != "POST") set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
  }
  for (const auto& header : request_.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    const auto line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    // curl copies the text, so `line` may go at the end of each turn.
    headerLines_ = curl_slist_append(headerLines_, line.c_str());
  }
  // curl adds "Expect: 100-continue" to some requests with a body by itself and then holds the
  // body back for an interim answer. A name with nothing after the colon removes that header; an
  // Expect from the caller stays.
  if (!headerValue(request_.headers, "Expect")) {
    headerLines_ = curl_slist_append(headerLines_, "Expect:");
  }
  // At least one line has been appended by now, the caller's Expect or the empty one, so a null
  // list means that an append failed.
  good = good && headerLines_;
  set(CURLOPT_HTTPHEADER, headerLines_);

  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::receiveBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::receiveHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::progress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  return good;
}

// Moves with each callback that sees activity, so it has to be asked for again: with a time-out of
// 60, a byte at second 10 puts it at second 70, and one at second 50 moves it to second 110.
CurlTransfer::Clock::time_point CurlTransfer::idleDeadline() const {
  return lastActivity_ + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(request_.timeoutSeconds));
}

// Fixed from construction on, so time spent waiting before curl starts counts as well.
CurlTransfer::Clock::time_point CurlTransfer::deadline() const {
  return started_ + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(request_.deadlineSeconds));
}

// Only builds the failure; comparing the clock with `deadline` is left to the caller.
HttpResult CurlTransfer::overdue() const {
  return tl::unexpected(HttpFailure{HttpFailure::Kind::overdue,
                                    "The web request took longer than its deadline allows."});
}

// The order of the tests matters, since several causes reach here under the same curl code.
HttpResult CurlTransfer::outcome(CURLcode code) const {
  using Kind = HttpFailure::Kind;
  // For a hop stopped by `beforeRequest`, curl reports just an abort by a callback; the stored
  // failure says why.
  if (refusedHop_) return tl::unexpected(*refusedHop_);
  if (code == CURLE_OK) {
    HttpResponse response = response_;
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* url = nullptr;
    // The string belongs to the handle, so it is copied into the response.
    if (curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
      response.url = url;
    }
    curl_off_t sent = 0;
    if (curl_easy_getinfo(handle_, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK && sent > 0) {
      response.bodyBytesSent = static_cast<std::uint64_t>(sent);
    }
    return response;
  }
  // A full disk and a body over the bound both end as curl's write error; this and `tooLarge_`
  // tell them apart.
  if (saveFailure_) {
    return tl::unexpected(HttpFailure{Kind::transport, saveFailure_->sentence});
  }
  // curl gives its own code when it notices the size itself, as from a declared length;
  // `tooLarge_` covers a body that `receiveBody` had to count.
  if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    return tl::unexpected(
        HttpFailure{Kind::tooLarge, "The answer was larger than the request allows."});
  }
  const std::string cause = curl_easy_strerror(code);
  if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    // The address itself was checked before it was sent: a redirect led there.
    return tl::unexpected(HttpFailure{
        Kind::refusedScheme,
        refusedAddressSentence(request_.httpsOnly ? "an address that is not https"
                                                  : "an address that is not http or https",
                               true, request_.httpsOnly)});
  }
  // `setUp` sets none of curl's time-out options; the request's own limits are offered through
  // `idleDeadline` and `deadline`.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    return tl::unexpected(HttpFailure{Kind::timedOut, "The web request timed out."});
  }
  if (isTlsFailure(code)) {
    return tl::unexpected(HttpFailure{Kind::tls, "The secure connection failed: " + cause + "."});
  }
  return tl::unexpected(HttpFailure{Kind::transport, "The web request failed: " + cause + "."});
}

// Must return the full length to go on; any other count makes curl end the transfer.
std::size_t CurlTransfer::receiveBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t length = size * count;
  transfer.lastActivity_ = Clock::now();
  // `received_` never passes the maximum, so the subtraction cannot wrap, while a sum of the two
  // lengths could. With a maximum of 100 and 90 received, a piece of 10 is taken and one of 11 is
  // refused whole.
  if (length > transfer.request_.maximumBodyBytes - transfer.received_) {
    transfer.tooLarge_ = true;
    return 0;  // ends the transfer: curl reports a write error
  }
  if (transfer.saved_) {
    if (auto wrote = transfer.saved_->append(std::string_view(data, length)); !wrote) {
      transfer.saveFailure_ = std::move(wrote.error());
      return 0;
    }
  } else {
    transfer.response_.body.append(data, length);
  }
  // Counted only once the piece has been taken.
  transfer.received_ += length;
  return length;
}

// The file gets its name before the promise is set, so a sender that sees success finds it there;
// a failed rename turns success into a failure. Call it once: a promise takes one value.
void CurlTransfer::finish(HttpResult result) {
  if (saved_) {
    if (result) {
      if (auto kept = saved_->keep(); !kept) {
        result = tl::unexpected(HttpFailure{HttpFailure::Kind::transport, kept.error().sentence});
      }
    }
    // Removes the partial file unless `keep` succeeded, and does so before the sender wakes.
    saved_.reset();
  }
  promise_.set_value(std::move(result));
}

// curl hands over one whole header line per call, the status line and the closing blank line among
// them.
std::size_t CurlTransfer::receiveHeader(char* data, std::size_t size, std::size_t count,
                                        void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t length = size * count;
  transfer.lastActivity_ = Clock::now();
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a redirect or an interim answer): only the last one counts.
    transfer.response_.headers.clear();
    return length;
  }
  const auto colon = line.find(':');
  // The blank line ends up here. It still returns its length, as a smaller count would end the
  // transfer.
  if (colon == std::string_view::npos) return length;
  auto value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  transfer.response_.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
  return length;
}

// Runs once a hop's connection stands (its TLS handshake done) and before any of the request
// is written to it: the one place that sees every hop's address and the peer it reached.
int CurlTransfer::beforeRequest(void* self, char* peer, char*, int, int) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  char* url = nullptr;
  char* scheme = nullptr;
  long redirects = 0;
  curl_easy_getinfo(transfer.handle_, CURLINFO_EFFECTIVE_URL, &url);
  curl_easy_getinfo(transfer.handle_, CURLINFO_SCHEME, &scheme);
  curl_easy_getinfo(transfer.handle_, CURLINFO_REDIRECT_COUNT, &redirects);
  // An address curl could not give stands as empty text, which is refused.
  auto kind = forbiddenAddressKind(url ? url : "", transfer.request_.httpsOnly);
  // An unknown scheme counts as plain http. Case is ignored because curl may write the scheme in
  // capitals.
  const bool plain = !scheme || ::strcasecmp(scheme, "https") != 0;
  if (!kind && plain && !isLoopbackPeer(peer ? peer : "")) {
    kind = "a plain http address whose name leads to another computer";
  }
  if (!kind) return CURL_PREREQFUNC_OK;
  transfer.refusedHop_ =
      HttpFailure{HttpFailure::Kind::refusedScheme,
                  refusedAddressSentence(*kind, redirects > 0, transfer.request_.httpsOnly)};
  return CURL_PREREQFUNC_ABORT;
}

// curl also calls this when nothing has moved, so the counters are compared with the last ones
// seen. It is the one callback here that notices bytes being sent.
int CurlTransfer::progress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t,
                           curl_off_t uploaded) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  if (downloaded != transfer.downloaded_ || uploaded != transfer.uploaded_) {
    transfer.downloaded_ = downloaded;
    transfer.uploaded_ = uploaded;
    transfer.lastActivity_ = Clock::now();
  }
  // Anything but 0 would abort the transfer. `cancelled_` is not read here; acting on it is left
  // to the driving thread.
  return 0;
}

}  // namespace Platform
