#include "Pellora/PelloraAPI.h"

#include "Pellora/AccountLog.h"
#include "Pellora/ClipAnswers.h"
#include "Platform/Text/Graphemes.h"

namespace Pellora {

namespace {

using BrevaneWeb::Problem;
using StreamBase::Json;

const Problem partRefused(Problem::Kind::retry,
                          "Part of the recording couldn't be uploaded. Try again.");

// The decoded answer, or `Problem::unreadable` after the log line that names the request.
template <class T>
BrevaneWeb::WebResult<T> readable(std::optional<T> decoded, std::string_view path) {
  if (decoded) return std::move(*decoded);
  AccountLog::failure("sermon-videos/" + std::string(path) + " answer unreadable", 200,
                      std::nullopt);
  return BrevaneWeb::failedWith(Problem::unreadable);
}

}  // namespace

PelloraAPI::PelloraAPI(std::shared_ptr<Account> account,
                       std::shared_ptr<Platform::HttpSession> session, ClipDeadlines deadlines)
    : account_(std::move(account)), session_(std::move(session)), deadlines_(deadlines) {}

PelloraAPI::Result<std::string> PelloraAPI::post(std::string_view path, const Json& body,
                                                 const Platform::Cancellation& cancellation) const {
  return account_->post("sermon-videos/" + std::string(path), body, postTimeout,
                        deadlines_.postSeconds, *session_, cancellation);
}

PelloraAPI::Result<Reservation> PelloraAPI::reserve(
    const std::string& churchID, std::int64_t byteSize, double durationSeconds,
    std::string_view fileName, const std::string& idempotencyKey,
    const std::optional<SourceMark>& source, Platform::Date now,
    const Platform::Cancellation& cancellation) const {
  Json body = {{"church_id", churchID},
               {"byte_size", byteSize},
               {"content_type", "video/mp4"},
               {"duration_seconds", durationSeconds},
               {"file_name", Platform::leadingGraphemes(fileName, longestFileName)},
               {"idempotency_key", idempotencyKey}};
  if (source) {
    body["source_fingerprint"] = source->fingerprint;
    body["source_start_seconds"] = source->start;
    body["source_end_seconds"] = source->end;
  }
  auto answer = post("reserve", body, cancellation);
  if (!answer) return tl::unexpected(std::move(answer.error()));
  auto reservation = ClipAnswers::reservation(*answer, now);
  // Parts no storage takes are no answer to go on with: nothing of the file is sent under it.
  if (reservation && !ClipAnswers::carries(*reservation, byteSize)) reservation.reset();
  return readable(std::move(reservation), "reserve");
}

PelloraAPI::Result<SignedPart> PelloraAPI::signPart(
    const std::string& churchID, const std::string& sessionID, std::int64_t partNumber,
    const Platform::Cancellation& cancellation) const {
  auto answer = post(
      "part", {{"church_id", churchID}, {"session_id", sessionID}, {"part_number", partNumber}},
      cancellation);
  if (!answer) return tl::unexpected(std::move(answer.error()));
  return readable(ClipAnswers::signedPart(*answer), "part");
}

PelloraAPI::Result<void> PelloraAPI::put(std::string_view bytes, const SignedPart& part,
                                         const Platform::Cancellation& cancellation) const {
  Platform::HttpRequest request;
  request.method = "PUT";
  request.url = part.url;
  for (const auto& [name, value] : part.headers) request.headers.push_back({name, value});
  request.body = std::string(bytes);
  request.timeoutSeconds = putTimeout;
  request.deadlineSeconds = deadlines_.partSeconds(bytes.size());
  const auto answer = session_->send(request, cancellation);
  if (!answer) {
    if (answer.error().kind == Platform::HttpFailure::Kind::cancelled ||
        cancellation.isCancelled()) {
      return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
    }
    if (answer.error().kind == Platform::HttpFailure::Kind::overdue) {
      return BrevaneWeb::failedWith(Problem::unavailable);
    }
    return BrevaneWeb::failedWith(Problem::offline);
  }
  if (answer->status < 200 || answer->status > 299 || answer->bodyBytesSent < bytes.size()) {
    return BrevaneWeb::failedWith(partRefused);
  }
  return {};
}

PelloraAPI::Result<void> PelloraAPI::complete(const std::string& churchID,
                                              const std::string& sermonVideoID,
                                              const Platform::Cancellation& cancellation) const {
  const auto answer =
      post("complete", {{"church_id", churchID}, {"sermon_video_id", sermonVideoID}}, cancellation);
  if (!answer) return tl::unexpected(answer.error());
  return {};
}

PelloraAPI::Result<void> PelloraAPI::abort(const std::string& churchID,
                                           const std::string& sermonVideoID,
                                           const Platform::Cancellation& cancellation) const {
  const auto answer =
      post("abort", {{"church_id", churchID}, {"sermon_video_id", sermonVideoID}}, cancellation);
  if (!answer) return tl::unexpected(answer.error());
  return {};
}

PelloraAPI::Result<Precheck> PelloraAPI::precheck(
    const std::string& churchID, const Platform::Cancellation& cancellation) const {
  auto answer = post("precheck", {{"church_id", churchID}}, cancellation);
  if (!answer) return tl::unexpected(std::move(answer.error()));
  return readable(ClipAnswers::precheck(*answer), "precheck");
}

PelloraAPI::Result<std::vector<SentSermon>> PelloraAPI::sent(
    const std::string& churchID, const std::vector<std::string>& fingerprints,
    const Platform::Cancellation& cancellation) const {
  const auto asked = std::min(fingerprints.size(), mostFingerprints);
  const std::vector<std::string> first(fingerprints.begin(),
                                       fingerprints.begin() + static_cast<std::ptrdiff_t>(asked));
  auto answer = post("sent", {{"church_id", churchID}, {"fingerprints", first}}, cancellation);
  if (!answer) return tl::unexpected(std::move(answer.error()));
  return readable(ClipAnswers::sent(*answer), "sent");
}

}  // namespace Pellora
