/*
 * Builds SoundReadings from an optional SourceLevel and compares each with one whose fields are
 * written out by hand, both by equality and by hash. A level makes the reading connected and
 * supplies its flags, lag and meter; with no level these stay false or 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "HealthWatch/Readings/SoundReading.h"

namespace {

using HealthWatch::SoundReading;
using SoundKit::SourceLevel;
using StreamBase::SourceID;

const SourceID pulpit("5E0C2D3A-0000-4000-8000-00000000000A");

TEST(SoundReading, FromALevelIsConnectedWithItsFlagsAndWithoutOneIsNot) {
  SourceLevel heard;
  heard.level = 0.25f;
  heard.hasSignal = true;
  heard.heardSpeech = true;
  heard.lag = 0.125;
  heard.hasRateMismatch = true;
  // The drift, missed frames and clock flag have no counterpart in the expected reading, so values
  // other than the defaults here must not disturb the comparison.
  heard.drift = 40;
  heard.missedFrames = 3;
  heard.isOffHostClock = true;

  struct Case {
    std::optional<SourceLevel> level;
    SoundReading reading;
  };
  // Settings and the place on Live are copied whatever the level says.
  for (const Case& each : std::vector<Case>{
           {std::nullopt,
            SoundReading(pulpit, "Pulpit", true, 1, false, false, false, false, 0, 0, true)},
           {SourceLevel{},
            SoundReading(pulpit, "Pulpit", true, 1, true, false, false, false, 0, 0, true)},
           {heard,
            SoundReading(pulpit, "Pulpit", true, 1, true, true, true, true, 0.125, 0.25f, true)},
       }) {
    const SoundReading reading(pulpit, "Pulpit", true, 1, each.level, true);
    EXPECT_EQ(reading, each.reading) << each.level.has_value();
    // Equal readings must hash alike, or lookups in unordered containers would miss them.
    EXPECT_EQ(std::hash<SoundReading>{}(reading), std::hash<SoundReading>{}(each.reading));
  }
  const SoundReading off(pulpit, "Pulpit", false, 0, std::nullopt, false);
  EXPECT_FALSE(off.mustBeHeard);
  EXPECT_EQ(off.liveGain, 0);
  EXPECT_FALSE(off.seenOnLive);
}

}  // namespace
