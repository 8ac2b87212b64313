/*
 * Answers questions about an upload's state from its own members, without reading files or the
 * clock. Expiry, plan and progress all derive from the reservation, so each has a fixed answer
 * while there is none. The caller passes in the moment at which expiry is judged.
 */
#include "Pellora/Upload/PendingUpload.h"

#include <algorithm>
#include <cctype>

#include "Platform/Random/Uuid.h"

namespace Pellora {

PendingUpload::PendingUpload(std::string userID_, std::string churchID_, Platform::Url file_,
                             std::string fileName_, std::int64_t byteSize_,
                             double durationSeconds_, std::optional<Platform::Url> recording_,
                             std::optional<SourceMark> source_)
    : userID(std::move(userID_)),
      churchID(std::move(churchID_)),
      file(std::move(file_)),
      fileName(std::move(fileName_)),
      byteSize(byteSize_),
      durationSeconds(durationSeconds_),
      recording(std::move(recording_)),
      source(std::move(source_)),
      idempotencyKey(newIdempotencyKey()) {}

std::string PendingUpload::newIdempotencyKey() {
  auto key = Platform::newUuidText();
  // Taken as `unsigned char` because `tolower` is undefined for negative values other than EOF.
  std::ranges::transform(key, key.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return key;
}

std::optional<Platform::Date> PendingUpload::expiresAt() const {
  if (!reservation) return std::nullopt;
  return reservation->reservedAt.advanced(sessionLifetime);
}

bool PendingUpload::isExpired(Platform::Date at) const {
  return reservation && at.seconds(reservation->reservedAt) > usableLifetime;
}

std::optional<PartPlan> PendingUpload::plan() const {
  if (!reservation) return std::nullopt;
  return PartPlan{byteSize, reservation->partSize};
}

bool PendingUpload::isAllSent() const {
  // Compared with the count the service gave, not with the count `plan()` works out.
  return reservation &&
         static_cast<std::int64_t>(completedParts.size()) == reservation->totalParts;
}

// For 25 bytes in parts of 10 with parts 1 and 3 accepted, this is (10 + 5) / 25 = 0.6. The floor
// of 1 under the division keeps a size of 0 from giving NaN.
double PendingUpload::fraction() const {
  const auto plan = this->plan();
  if (!plan) return 0;
  std::int64_t accepted = 0;
  for (const auto n : completedParts) accepted += plan->range(n).length();
  return static_cast<double>(accepted) / static_cast<double>(std::max<std::int64_t>(byteSize, 1));
}

}  // namespace Pellora
