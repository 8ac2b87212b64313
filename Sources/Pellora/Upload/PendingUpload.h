#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "Pellora/Reservation.h"
#include "Pellora/SourceMark.h"
#include "Pellora/Upload/PartPlan.h"
#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"

namespace Pellora {

// Everything needed to carry one sermon upload on after a failure, a quit or a crash: written
// whole to "pending.json" after every step that changes it (PendingStore).
//
// Kept by its writers: `completedParts` lie in 1…plan().totalParts() and are empty while there
// is no reservation; `file` lies directly in the store's folder.
struct PendingUpload {
  // How long the clip service keeps an upload session open after reserving it.
  static constexpr double sessionLifetime = 43'200;
  // A reservation older than this is renewed rather than used: 10 minutes before its session
  // ends, so that no part is sent into a session about to close.
  static constexpr double usableLifetime = 42'600;

  std::string userID;    // only this user may carry the upload on
  std::string churchID;  // every clip-service call names it
  Platform::Url file;    // the trimmed copy being sent
  std::string fileName;  // reported to the service when reserving
  std::int64_t byteSize = 0;
  double durationSeconds = 0;
  std::optional<Platform::Url> recording;  // what the sermon was cut from, when known
  std::optional<SourceMark> source;        // when present, the sent sermon is marked
  // Lets the service recognise a repeated reservation request.
  std::string idempotencyKey;
  // A reservation request with the current key has been sent and may have arrived.
  bool reserveAttempted = false;
  std::optional<Reservation> reservation;
  std::set<std::int64_t> completedParts;  // numbered from 1, each accepted by the service
  // Finishes failed with "complete_failed" since the parts were last sent.
  std::int64_t completeFailures = 0;

  PendingUpload() = default;
  // A new upload, not yet reserved, under a fresh key.
  PendingUpload(std::string userID, std::string churchID, Platform::Url file,
                std::string fileName, std::int64_t byteSize, double durationSeconds,
                std::optional<Platform::Url> recording, std::optional<SourceMark> source);

  // A fresh random UUID in lower-case canonical text form.
  static std::string newIdempotencyKey();

  // The moment the reservation's session ends; none without a reservation.
  std::optional<Platform::Date> expiresAt() const;
  // More than `usableLifetime` seconds after the reservation (exactly that is not expired);
  // false without a reservation.
  bool isExpired(Platform::Date at) const;
  // The file cut by the reservation's part size; none without a reservation.
  std::optional<PartPlan> plan() const;
  // Reserved, and as many parts accepted as the reservation counts.
  bool isAllSent() const;
  // The share of the file's bytes accepted, 0 to 1: the short last part counts with its real
  // length, numbers outside the plan count for nothing, and 0 without a reservation.
  double fraction() const;

  bool operator==(const PendingUpload&) const = default;
};

}  // namespace Pellora
