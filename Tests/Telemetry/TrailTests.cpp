/*
 * Checks the Trail, which holds back recent events until a flush releases them, and the sampling
 * decision made from a UUID. keep either stores an event or hands it back, and flush empties the
 * store, marks the events and uses up one of three releases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Telemetry/Client/Sampling.h"
#include "Telemetry/Client/Trail.h"

namespace {

using Telemetry::Queued;
using Telemetry::TelemetryValue;
using Telemetry::Trail;

Queued step(int number) {
  Queued queued;
  queued.event = "take";
  queued.distinctID = "user";
  queued.properties = {{"n", TelemetryValue::number(number)}};
  return queued;
}

// A template because it reads both the trail's own steps and the vector that flush returns.
template <class Steps>
std::vector<std::int64_t> numbers(const Steps& steps) {
  std::vector<std::int64_t> found;
  for (const Queued& each : steps) {
    found.push_back(std::get<std::int64_t>(each.properties.at("n").storage()));
  }
  return found;
}

TEST(Trail, KeepsTheNewestTwoHundredAndReleasesThemMarked) {
  Trail trail;
  // The 201st event pushes out number 1. An empty return from keep means the event was stored.
  for (int number = 1; number <= 201; ++number) EXPECT_FALSE(trail.keep(step(number)));
  ASSERT_EQ(trail.steps.size(), 200u);
  EXPECT_EQ(numbers(trail.steps).front(), 2);
  EXPECT_EQ(numbers(trail.steps).back(), 201);

  Queued marked = step(202);
  // The mark set by flush replaces a value the event brought along.
  marked.properties["trail"] = TelemetryValue::text("own");
  trail.keep(marked);
  const std::vector<Queued> released = trail.flush();
  ASSERT_EQ(released.size(), 200u);
  EXPECT_EQ(numbers(released).front(), 3);
  for (const Queued& each : released) {
    EXPECT_EQ(each.properties.at("trail"), TelemetryValue::text("flushed"));
    EXPECT_EQ(each.distinctID, "user");
  }
  EXPECT_TRUE(trail.steps.empty());
  EXPECT_EQ(trail.flushesLeft, 2);
}

TEST(Trail, ReleasesAtMostThreeTimesAndNeverWhenEmpty) {
  Trail trail;
  EXPECT_TRUE(trail.flush().empty());
  // An empty flush does not use up a release.
  EXPECT_EQ(trail.flushesLeft, 3);
  for (int release = 0; release < 3; ++release) {
    trail.keep(step(release));
    EXPECT_EQ(trail.flush().size(), 1u);
  }
  trail.keep(step(9));
  EXPECT_TRUE(trail.flush().empty());
  // With no release left, flush returns nothing and leaves the stored event in place.
  EXPECT_EQ(numbers(trail.steps), std::vector<std::int64_t>{9});
}

TEST(Trail, ASampledTrailKeepsNothing) {
  Trail trail{true, {}, 3};
  const auto back = trail.keep(step(1));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, step(1));
  EXPECT_TRUE(trail.steps.empty());
  EXPECT_TRUE(trail.flush().empty());
  EXPECT_EQ(trail.flushesLeft, 3);
}

TEST(Sampling, TheLastFourBytesDecide) {
  const auto ending = [](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    Telemetry::Uuid uuid{};
    // The first twelve bytes hold the same filler throughout, so only the last four can change the
    // outcome.
    uuid.fill(0xab);
    uuid[12] = a;
    uuid[13] = b;
    uuid[14] = c;
    uuid[15] = d;
    return uuid;
  };
  using Telemetry::Sampling::isSampled;
  // The four bytes are read as one number, highest byte first, and divided by 0xffffffff; the
  // result must be strictly below the rate. 0x19999999 is 429496729, just under a tenth, and one
  // more is just over. A quotient of exactly 1 therefore fails even at rate 1.
  EXPECT_TRUE(isSampled(ending(0x19, 0x99, 0x99, 0x99), 0.1));
  EXPECT_FALSE(isSampled(ending(0x19, 0x99, 0x99, 0x9a), 0.1));
  EXPECT_TRUE(isSampled(ending(0, 0, 0, 0), 1e-9));
  EXPECT_FALSE(isSampled(ending(0, 0, 0, 0), 0));
  EXPECT_TRUE(isSampled(ending(0xff, 0xff, 0xff, 0xfe), 1));
  EXPECT_FALSE(isSampled(ending(0xff, 0xff, 0xff, 0xff), 1));
}

}  // namespace
