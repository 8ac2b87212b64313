#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Pellora/Precheck.h"
#include "Pellora/Reservation.h"
#include "Pellora/SentSermon.h"
#include "Pellora/SignedPart.h"
#include "Platform/Time/Date.h"

namespace Pellora {

// How the clip-service client reads the service's 2xx answers: pure functions of the bytes
// received, bounded by the JSON reader's own limits. Members the tables do not name are
// ignored; a required member that is missing, null or of another JSON type makes the whole
// answer unreadable (nothing).
struct ClipAnswers {
  // A part is held in memory whole while it is sent, so a larger one is refused.
  static constexpr std::int64_t largestPart = 256 * 1024 * 1024;
  // Multipart storages take at most this many parts of one upload.
  static constexpr std::int64_t mostParts = 10'000;
  // No part is smaller unless it is the last, or one part holds the whole file: far below the
  // 5 MiB that multipart storages want, so every real service passes, while a service asking
  // for less would have a sermon sent in tens of thousands of tiny requests.
  static constexpr std::int64_t smallestPart = 64 * 1024;

  // "sermon_video_id", "sermon_id", "session_id" texts; "part_size" an integer from 1 to
  // `largestPart`; "total_parts" an integer from 1 to `mostParts`. Received at `now`.
  static std::optional<Reservation> reservation(std::string_view body, Platform::Date now);

  // Whether the reservation cuts a file of `byteSize` bytes the way a multipart storage can
  // take it: parts from `smallestPart` to `largestPart` bytes (a smaller one only when it holds
  // the whole file), at most `mostParts` of them, and as many as the service counted. A service
  // that answers otherwise would have the upload send its bytes in millions of requests, or
  // finish it short.
  static bool carries(const Reservation& reservation, std::int64_t byteSize);

  // "url": an https address (http only to this computer's own loopback); "headers": an object of
  // texts whose names are HTTP tokens and whose values hold no CR, LF or NUL. The storage's
  // address and fields are outside input that curl would otherwise be handed as it came.
  static std::optional<SignedPart> signedPart(std::string_view body);

  // "state", "church_name" texts; "is_owner", "email_when_ready" true or false.
  static std::optional<Precheck> precheck(std::string_view body);

  // "sent": an array of rows, each with "fingerprint", "sermon_video_id", "sermon_id", "status"
  // texts, a "sent_at" date (`date`), and optional "start_seconds", "end_seconds" numbers (null
  // counts as absent). A status other than the three gives processing. One bad row fails all.
  static std::optional<std::vector<SentSermon>> sent(std::string_view body);

  // A date of an answer, in one of three forms, always in UTC: "2024-05-19T10:30:00.250Z" (1 to
  // 9 digits of fraction), "2024-05-19T10:30:00Z" or "2024-05-19" (midnight). Fields are
  // checked against the calendar: 2024-02-30 is no date.
  static std::optional<Platform::Date> date(std::string_view text);
};

}  // namespace Pellora
