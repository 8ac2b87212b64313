/*
 * Reads JSON answers about sermon videos and their upload in parts, giving a complete value or
 * nothing, never a half-filled one. Each body goes through `document`, its members are fetched and
 * checked, and only then is the result built. `carries` completes the check of a `Reservation`:
 * `reservation` can test its numbers only against fixed limits, while `carries` also knows the
 * size of the file.
 */
#include "Pellora/ClipAnswers.h"

#include <exception>

#include "Pellora/JsonMembers.h"
#include "Pellora/SecureAddress.h"
#include "Pellora/Upload/PartPlan.h"
#include "Platform/Http/HttpHeader.h"
#include "StreamBase/Coding/Decoder.h"

namespace Pellora {

namespace {

using JsonMembers::flag;
using JsonMembers::integer;
using JsonMembers::member;
using JsonMembers::optionalNumber;
using JsonMembers::text;
using StreamBase::Json;

// Valid JSON that is not an object, such as an array, gives nothing as well, so the readers below
// can look up members at once. Every standard exception is caught here, not just decoding errors.
std::optional<Json> document(std::string_view body) {
  try {
    auto parsed = StreamBase::parseJson(body);
    if (parsed.is_object()) return parsed;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<SentSermon> row(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  auto fingerprint = text(item, "fingerprint");
  auto sermonVideoID = text(item, "sermon_video_id");
  auto sermonID = text(item, "sermon_id");
  const auto sentAtText = text(item, "sent_at");
  const auto status = text(item, "status");
  const auto start = optionalNumber(item, "start_seconds");
  const auto end = optionalNumber(item, "end_seconds");
  if (!fingerprint || !sermonVideoID || !sermonID || !sentAtText || !status || !start || !end) {
    return std::nullopt;
  }
  const auto sentAt = ClipAnswers::date(*sentAtText);
  if (!sentAt) return std::nullopt;
  // A status text that `statusOf` does not know counts as processing, so an unfamiliar status
  // keeps the row, whereas a missing one has already refused it.
  return SentSermon{std::move(*fingerprint),
                    std::move(*sermonVideoID),
                    std::move(*sermonID),
                    *sentAt,
                    *start,
                    *end,
                    SentSermon::statusOf(*status).value_or(SentSermon::Status::processing)};
}

}  // namespace

std::optional<Reservation> ClipAnswers::reservation(std::string_view body, Platform::Date now) {
  const auto answer = document(body);
  if (!answer) return std::nullopt;
  auto sermonVideoID = text(*answer, "sermon_video_id");
  auto sermonID = text(*answer, "sermon_id");
  auto sessionID = text(*answer, "session_id");
  const auto partSize = integer(*answer, "part_size");
  const auto totalParts = integer(*answer, "total_parts");
  if (!sermonVideoID || !sermonID || !sessionID || !partSize || !totalParts) return std::nullopt;
  // Both limits are inclusive. Whether the two numbers agree with each other is not judged here,
  // since that depends on the file.
  if (*partSize < 1 || *partSize > largestPart) return std::nullopt;
  if (*totalParts < 1 || *totalParts > mostParts) return std::nullopt;
  return Reservation{std::move(*sermonVideoID),
                     std::move(*sermonID),
                     std::move(*sessionID),
                     *partSize,
                     *totalParts,
                     now};
}

bool ClipAnswers::carries(const Reservation& reservation, std::int64_t byteSize) {
  const std::int64_t partSize = reservation.partSize;
  // The range is tested again so that the result does not depend on where the reservation came
  // from, and so that the plan below is made from positive numbers only.
  if (byteSize < 1 || partSize < 1 || partSize > largestPart) return false;
  // A part size below `smallestPart` is allowed only when one part holds the whole file. If 10 is
  // below that limit, a file of 10 bytes passes this test with parts of 10, but one of 20 bytes
  // does not.
  if (partSize < smallestPart && partSize < byteSize) return false;
  const std::int64_t parts = PartPlan{byteSize, partSize}.totalParts();
  // The announced count must match exactly; one part too many is refused just like one too few.
  return parts <= mostParts && reservation.totalParts == parts;
}

std::optional<SignedPart> ClipAnswers::signedPart(std::string_view body) {
  const auto answer = document(body);
  if (!answer) return std::nullopt;
  auto url = text(*answer, "url");
  const Json* headers = member(*answer, "headers");
  // A line break could split a request line or header in two, so it is refused in the address here
  // and in the header values below. `headers` must be present but may be empty.
  if (!url || !isSecureOrLoopback(*url) || Platform::holdsLineBreak(*url) || !headers ||
      !headers->is_object()) {
    return std::nullopt;
  }
  SignedPart part{std::move(*url), {}};
  for (const auto& [name, value] : headers->items()) {
    // One unusable header refuses the whole part, rather than giving a part that silently lacks
    // it.
    if (!value.is_string() || !Platform::isHttpToken(name)) return std::nullopt;
    auto field = value.get<std::string>();
    if (Platform::holdsLineBreak(field)) return std::nullopt;
    part.headers.emplace(name, std::move(field));
  }
  return part;
}

std::optional<Precheck> ClipAnswers::precheck(std::string_view body) {
  const auto answer = document(body);
  if (!answer) return std::nullopt;
  auto state = text(*answer, "state");
  auto churchName = text(*answer, "church_name");
  const auto isOwner = flag(*answer, "is_owner");
  const auto emailWhenReady = flag(*answer, "email_when_ready");
  // These tests ask whether each flag was there, not whether it is true: a flag of false is a
  // valid answer.
  if (!state || !churchName || !isOwner || !emailWhenReady) return std::nullopt;
  return Precheck{std::move(*state), std::move(*churchName), *isOwner, *emailWhenReady};
}

std::optional<std::vector<SentSermon>> ClipAnswers::sent(std::string_view body) {
  const auto answer = document(body);
  if (!answer) return std::nullopt;
  const Json* rows = member(*answer, "sent");
  if (!rows || !rows->is_array()) return std::nullopt;
  std::vector<SentSermon> sermons;
  sermons.reserve(rows->size());
  for (const auto& item : *rows) {
    auto sermon = row(item);
    // One unreadable row refuses the whole list, so a shortened list is never taken for the full
    // one. An empty "sent" array gives an empty list.
    if (!sermon) return std::nullopt;
    sermons.push_back(std::move(*sermon));
  }
  return sermons;
}

}  // namespace Pellora
