/*
 * Turns a pending upload into JSON text and back, refusing text that breaks what the uploader and
 * the store rely on. Decoding reads the required members first, then checks where the file lies,
 * then the optional parts, and takes the completed part numbers last because they are judged
 * against the finished plan. Encoding first rejects numbers that JSON cannot hold. Parsing and
 * encoding exceptions stop at the two public functions, which answer with an empty value or a
 * failure instead.
 */
#include "Pellora/Upload/PendingFile.h"

#include <cmath>

#include "Pellora/ClipAnswers.h"
#include "Pellora/JsonMembers.h"
#include "StreamBase/Coding/Decoder.h"

namespace Pellora {

namespace {

using JsonMembers::flag;
using JsonMembers::integer;
using JsonMembers::member;
using JsonMembers::text;
using StreamBase::Json;

// Absent or null is an empty inner value; any other member must be an object.
std::optional<const Json*> optionalObject(const Json& object, const char* name) {
  // Has three outcomes: an empty optional means a wrong type, a null pointer inside it means
  // absent, and any other pointer leads to the object. Callers test the optional first, then the
  // pointer. The pointer looks into `object` and is good only while that lives.
  const auto* found = member(object, name);
  if (!found || found->is_null()) return static_cast<const Json*>(nullptr);
  if (!found->is_object()) return std::nullopt;
  return found;
}

// JSON cannot write a number that is not finite, so none is read either.
std::optional<double> number(const Json& object, const char* name) {
  // Whole numbers are accepted as well, so a duration written as 90 reads as 90.0.
  const auto* found = member(object, name);
  if (!found || !found->is_number()) return std::nullopt;
  const auto value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Platform::Url> fileUrl(const Json& object, const char* name) {
  auto written = text(object, name);
  if (!written) return std::nullopt;
  Platform::Url url(std::move(*written));
  // Asks only that the address names a file path. The recording may lie anywhere; the stricter
  // rule for `file` is applied by `pathIn`.
  if (!url.filePath()) return std::nullopt;
  return url;
}

std::optional<SourceMark> decodedSource(const Json& object) {
  auto fingerprint = text(object, "fingerprint");
  const auto start = number(object, "start");
  const auto end = number(object, "end");
  // All or nothing: a mark with one member missing makes the whole upload unreadable, not just the
  // mark.
  if (!fingerprint || !start || !end) return std::nullopt;
  return SourceMark{std::move(*fingerprint), *start, *end};
}

std::optional<Reservation> decodedReservation(const Json& object) {
  auto sermonVideoID = text(object, "sermonVideoID");
  auto sermonID = text(object, "sermonID");
  auto sessionID = text(object, "sessionID");
  const auto partSize = integer(object, "partSize");
  const auto totalParts = integer(object, "totalParts");
  const auto reservedAt = number(object, "reservedAt");
  if (!sermonVideoID || !sermonID || !sessionID || !partSize || !totalParts || !reservedAt) {
    return std::nullopt;
  }
  // `PartPlan` divides by this size and multiplies by it, and `readPart` makes a buffer of that
  // length, so the bound is enforced before any plan is built.
  if (*partSize < 1 || *partSize > ClipAnswers::largestPart) return std::nullopt;
  return Reservation{std::move(*sermonVideoID), std::move(*sermonID), std::move(*sessionID),
                     *partSize, *totalParts, Platform::Date{*reservedAt}};
}

// The numbers of the array that name a part of the plan; nothing when the array holds anything
// but integers.
std::optional<std::set<std::int64_t>> decodedParts(const Json& object,
                                                    const std::optional<PartPlan>& plan) {
  const auto* found = member(object, "completedParts");
  if (!found || !found->is_array()) return std::nullopt;
  // Without a reservation there is no plan, the count is 0, and no number can pass the test below.
  const auto count = plan ? plan->totalParts() : 0;
  std::set<std::int64_t> parts;
  for (const auto& item : *found) {
    if (!item.is_number_integer()) return std::nullopt;
    // Under a plan of 3 parts, [0, 2, 2, 7] gives {2}: strays and duplicates drop out without
    // failing the upload, and the worst that follows is that a part is sent again. A number
    // without an integer value is dropped the same way.
    const auto n = JsonMembers::integerValue(item);
    if (n && *n >= 1 && *n <= count) parts.insert(*n);
  }
  return parts;
}

std::optional<PendingUpload> decodedUpload(const Json& object,
                                           const std::filesystem::path& folder) {
  if (!object.is_object()) return std::nullopt;
  PendingUpload upload;
  auto userID = text(object, "userID");
  auto churchID = text(object, "churchID");
  auto file = fileUrl(object, "file");
  auto fileName = text(object, "fileName");
  const auto byteSize = integer(object, "byteSize");
  const auto durationSeconds = number(object, "durationSeconds");
  auto idempotencyKey = text(object, "idempotencyKey");
  const auto reserveAttempted = flag(object, "reserveAttempted");
  const auto completeFailures = integer(object, "completeFailures");
  // Tests that each member was read, not what it holds: an empty text, a zero or a negative size
  // gets through here.
  if (!userID || !churchID || !file || !fileName || !byteSize || !durationSeconds ||
      !idempotencyKey || !reserveAttempted || !completeFailures) {
    return std::nullopt;
  }
  // Judges the address alone and does not touch the disk, so an upload whose file is gone still
  // decodes, and the uploader can tell the user that it is missing.
  if (!PendingFile::pathIn(folder, *file)) return std::nullopt;

  // Null counts as absent, but a recording that is present and not a file URL refuses the whole
  // upload.
  if (const auto* found = member(object, "recording"); found && !found->is_null()) {
    auto url = fileUrl(object, "recording");
    if (!url) return std::nullopt;
    upload.recording = std::move(*url);
  }
  const auto source = optionalObject(object, "source");
  if (!source) return std::nullopt;
  if (*source) {
    upload.source = decodedSource(**source);
    if (!upload.source) return std::nullopt;
  }
  const auto reservation = optionalObject(object, "reservation");
  if (!reservation) return std::nullopt;
  if (*reservation) {
    upload.reservation = decodedReservation(**reservation);
    if (!upload.reservation) return std::nullopt;
  }

  upload.userID = std::move(*userID);
  upload.churchID = std::move(*churchID);
  upload.file = std::move(*file);
  upload.fileName = std::move(*fileName);
  upload.byteSize = *byteSize;
  upload.durationSeconds = *durationSeconds;
  upload.idempotencyKey = std::move(*idempotencyKey);
  upload.reserveAttempted = *reserveAttempted;
  upload.completeFailures = *completeFailures;
  // Must follow the assignments of `byteSize` and `reservation`: `plan()` is computed from both,
  // and earlier it would give no parts.
  auto parts = decodedParts(object, upload.plan());
  if (!parts) return std::nullopt;
  upload.completedParts = std::move(*parts);
  return upload;
}

Json encodedUpload(const PendingUpload& upload) {
  // Optional members that are empty are left out instead of written as null; `decodedUpload` reads
  // both forms alike.
  Json object = {{"userID", upload.userID},
                 {"churchID", upload.churchID},
                 {"file", upload.file.absoluteString},
                 {"fileName", upload.fileName},
                 {"byteSize", upload.byteSize},
                 {"durationSeconds", upload.durationSeconds}};
  if (upload.recording) object["recording"] = upload.recording->absoluteString;
  if (const auto& source = upload.source) {
    object["source"] = {
        {"fingerprint", source->fingerprint}, {"start", source->start}, {"end", source->end}};
  }
  object["idempotencyKey"] = upload.idempotencyKey;
  object["reserveAttempted"] = upload.reserveAttempted;
  if (const auto& reservation = upload.reservation) {
    object["reservation"] = {{"sermonVideoID", reservation->sermonVideoID},
                             {"sermonID", reservation->sermonID},
                             {"sessionID", reservation->sessionID},
                             {"partSize", reservation->partSize},
                             {"totalParts", reservation->totalParts},
                             {"reservedAt", reservation->reservedAt.secondsSinceReferenceDate}};
  }
  // The set becomes an array in ascending order without duplicates, the form `decodedParts`
  // expects.
  object["completedParts"] = upload.completedParts;
  object["completeFailures"] = upload.completeFailures;
  return object;
}

// Needed before `dump`, which writes NaN and infinity as null without complaint. `number` would
// then refuse that null, and the saved upload could not be read again.
bool hasOnlyFiniteNumbers(const PendingUpload& upload) {
  bool finite = std::isfinite(upload.durationSeconds);
  if (upload.source) finite = finite && std::isfinite(upload.source->start) &&
                              std::isfinite(upload.source->end);
  if (upload.reservation) {
    finite = finite && std::isfinite(upload.reservation->reservedAt.secondsSinceReferenceDate);
  }
  return finite;
}

Platform::Failure unwritable() {
  return {std::make_error_code(std::errc::invalid_argument),
          "The upload couldn't be saved."};
}

}  // namespace

Platform::Expected<std::string> PendingFile::encoded(const PendingUpload& upload) {
  if (!hasOnlyFiniteNumbers(upload)) return Platform::failed(unwritable());
  try {
    // `dump` throws when a text is not valid UTF-8, which a file name taken from disk may be.
    return encodedUpload(upload).dump();
  } catch (const Json::exception&) {
    return Platform::failed(unwritable());
  }
}

std::optional<PendingUpload> PendingFile::decoded(std::string_view bytes,
                                                  const std::filesystem::path& folder) {
  try {
    // Bytes that are not JSON make the parser throw; the caller sees the same empty answer as for
    // JSON of the wrong shape.
    return decodedUpload(StreamBase::parseJson(bytes), folder);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::filesystem::path> PendingFile::pathIn(const std::filesystem::path& folder,
                                                         const Platform::Url& file) {
  auto path = file.filePath();
  if (!path) return std::nullopt;
  const auto name = path->filename();
  // The parent test below is not enough by itself: the parent path of "folder/.." is the folder,
  // so that name would pass. The name is empty when the path ends in "/".
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // Lexical, not resolved, and never normalised: "folder/link/../x" leaves the folder through
  // the link.
  if (path->parent_path() != folder) return std::nullopt;
  return path;
}

}  // namespace Pellora
