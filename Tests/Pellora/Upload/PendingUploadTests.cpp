/*
 * Checks the arithmetic and rules of one upload in memory, without disk or network. A plan cuts a
 * byte count into numbered parts, and an upload combines the plan from its reservation with the
 * accepted part numbers to tell its progress, whether all is sent and whether the reservation is
 * still usable. Without a reservation there is no plan, and each of those answers falls back to
 * zero, no or none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "Pellora/Upload/PendingUpload.h"

namespace Pellora {
namespace {

constexpr auto largest = std::numeric_limits<std::int64_t>::max();

using Bytes = PartPlan::Bytes;

TEST(PartPlan, CutsTheFileIntoFullPartsAndAShortLastOne) {
  // Parts are numbered from 1, and their ranges start at 0 and leave out the end: 10 bytes in
  // parts of 4 give 0 to 4, 4 to 8 and 8 to 10. An empty or negative size gives no parts.
  const struct {
    PartPlan plan;
    std::int64_t total;
    std::vector<Bytes> ranges;
  } cases[] = {
      {{10, 4}, 3, {{0, 4}, {4, 8}, {8, 10}}},
      {{8, 4}, 2, {{0, 4}, {4, 8}}},
      {{1, 4}, 1, {{0, 1}}},
      {{3, 1}, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {{0, 4}, 0, {}},
      {{-9, 4}, 0, {}},
      // Sizes near the largest would overflow (byteSize + partSize − 1).
      {{largest, largest}, 1, {{0, largest}}},
      {{largest, largest - 1}, 2, {{0, largest - 1}, {largest - 1, largest}}},
  };
  for (const auto& [plan, total, ranges] : cases) {
    SCOPED_TRACE(testing::Message() << plan.byteSize << " in parts of " << plan.partSize);
    EXPECT_EQ(plan.totalParts(), total);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(plan.range(static_cast<std::int64_t>(i) + 1), ranges[i]) << "part " << i + 1;
    }
    // A number outside the plan gives an empty range, including the one just past the last part.
    for (const std::int64_t outside : {std::int64_t{0}, std::int64_t{-1}, total + 1}) {
      EXPECT_EQ(plan.range(outside), Bytes{}) << "part " << outside;
    }
  }
  // The largest value is odd, so parts of 2 leave a last part of one byte.
  const PartPlan many{largest, 2};
  EXPECT_EQ(many.totalParts(), largest / 2 + 1);
  EXPECT_EQ(many.range(many.totalParts()), (Bytes{largest - 1, largest}));
  // Multiplying this part number by the part size would overflow, so it has to be recognised as
  // outside the plan first.
  EXPECT_EQ(many.range(largest), Bytes{});
}

PendingUpload reserved(std::int64_t byteSize, std::int64_t partSize,
                       std::set<std::int64_t> parts) {
  PendingUpload upload("u1", "c1", Platform::Url("file:///s/A.mp4"), "A.mp4", byteSize, 60,
                       std::nullopt, std::nullopt);
  // The count comes from the plan, so the two agree until a test changes one of them.
  const auto total = PartPlan{byteSize, partSize}.totalParts();
  upload.reservation = Reservation{"v1", "s1", "session", partSize, total, Platform::Date{1000}};
  upload.completedParts = std::move(parts);
  return upload;
}

TEST(PendingUpload, TheFractionCountsTheBytesOfTheAcceptedPartsOfThePlan) {
  // Bytes are counted, not parts: parts 1 and 3 of 10 bytes give (4 + 2) / 10. In the damaged set
  // only part 2 exists, which gives 4 / 10, and an upload of 0 bytes must give 0 instead of
  // dividing by zero.
  const struct {
    std::int64_t byteSize;
    std::int64_t partSize;
    std::set<std::int64_t> parts;
    double fraction;
  } cases[] = {
      {10, 4, {}, 0},
      {10, 4, {1, 3}, 0.6},  // the short last part counts with its 2 bytes
      {10, 4, {3}, 0.2},
      {10, 4, {1, 2, 3}, 1},
      // Numbers a damaged file could hold count for nothing.
      {10, 4, {-1, 0, 2, 4, 1'000'000'000}, 0.4},
      {0, 4, {1}, 0},
      {largest, largest - 1, {2}, 1.0 / static_cast<double>(largest)},
  };
  for (const auto& [byteSize, partSize, parts, fraction] : cases) {
    const auto upload = reserved(byteSize, partSize, parts);
    EXPECT_DOUBLE_EQ(upload.fraction(), fraction) << byteSize << "/" << partSize;
  }
  // The parts are still listed, but without a part size their bytes cannot be counted.
  auto unreserved = reserved(10, 4, {1, 2, 3});
  unreserved.reservation.reset();
  EXPECT_EQ(unreserved.fraction(), 0);
  EXPECT_EQ(unreserved.plan(), std::nullopt);
}

TEST(PendingUpload, AllIsSentWhenTheReservationsCountOfPartsIsAccepted) {
  auto upload = reserved(10, 4, {1, 2});
  EXPECT_FALSE(upload.isAllSent());
  upload.completedParts.insert(3);
  EXPECT_TRUE(upload.isAllSent());
  upload.reservation->totalParts = 4;  // the service's count, not the plan's, decides
  EXPECT_FALSE(upload.isAllSent());
  upload.reservation.reset();
  EXPECT_FALSE(upload.isAllSent());
}

TEST(PendingUpload, AReservationIsUsableFor42600SecondsAndItsSessionEndsAfter43200) {
  auto upload = reserved(10, 4, {});
  const auto reservedAt = upload.reservation->reservedAt;
  EXPECT_EQ(upload.expiresAt(), reservedAt.advanced(43'200));
  // Use stops 600 seconds before the session ends at 43,200. The limit itself is still usable, and
  // the next larger double is not.
  const double limit = reservedAt.secondsSinceReferenceDate + 42'600;
  EXPECT_FALSE(upload.isExpired(Platform::Date{limit}));
  EXPECT_TRUE(upload.isExpired(Platform::Date{std::nextafter(limit, 1e12)}));
  // A clock set back to before the reservation does not expire it.
  EXPECT_FALSE(upload.isExpired(reservedAt.advanced(-1)));
  upload.reservation.reset();
  EXPECT_EQ(upload.expiresAt(), std::nullopt);
  EXPECT_FALSE(upload.isExpired(Platform::Date{1e12}));
}

TEST(PendingUpload, ANewUploadIsUnreservedUnderAFreshLowerCaseKey) {
  const SourceMark source{"f", 1, 2};
  const PendingUpload first("u1", "c1", Platform::Url("file:///s/A.mp4"), "A.mp4", 10, 60.5,
                            Platform::Url("file:///r/R.mp4"), source);
  const PendingUpload second("u1", "c1", Platform::Url("file:///s/A.mp4"), "A.mp4", 10, 60.5,
                             Platform::Url("file:///r/R.mp4"), source);
  // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9,
  // a or b.
  const std::regex canonical("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first.idempotencyKey, canonical)) << first.idempotencyKey;
  EXPECT_NE(first.idempotencyKey, second.idempotencyKey);
  // Both were made from the same arguments, so the key alone sets them apart, and equality has to
  // include it.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.source, source);
  EXPECT_EQ(first.recording, Platform::Url("file:///r/R.mp4"));
  EXPECT_FALSE(first.reserveAttempted);
  EXPECT_EQ(first.reservation, std::nullopt);
  EXPECT_TRUE(first.completedParts.empty());
  EXPECT_EQ(first.completeFailures, 0);
}

}  // namespace
}  // namespace Pellora
