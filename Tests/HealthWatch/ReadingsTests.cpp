/*
 * Checks two plain properties of the readings on which the health rules rest: when they count as
 * on air, and how a picture stores and compares its fields. Both are tried on values built by
 * hand, with no recorder, stream or camera running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Readings/Readings.h"

namespace {

using HealthWatch::Readings;
using OutputKit::Recorder;

// Sets just the phase and leaves the rest of the status at its defaults; `stream` below does the
// same with `live`. Both return an optional, so an absent status can stand beside them in the
// table.
std::optional<Recorder::Status> recorder(Recorder::Phase phase) {
  Recorder::Status status;
  status.phase = phase;
  return status;
}

std::optional<OutputKit::StreamStatus> stream(bool live) {
  OutputKit::StreamStatus status;
  status.live = live;
  return status;
}

TEST(Readings, AreOnAirWhileTheRecorderRecordsOrTheStreamIsLive) {
  struct Case {
    std::string what;
    std::optional<Recorder::Status> recorder;
    std::optional<OutputKit::StreamStatus> stream;
    bool onAir;
  };
  // Either output is enough. A status that is present does not count by itself: a finishing or
  // idle recorder is off air unless the stream is live.
  const std::vector<Case> cases = {
      {"nothing runs", std::nullopt, std::nullopt, false},
      {"recording alone", recorder(Recorder::Phase::recording), std::nullopt, true},
      {"the stream live alone", std::nullopt, stream(true), true},
      {"both", recorder(Recorder::Phase::recording), stream(true), true},
      {"a finishing recorder", recorder(Recorder::Phase::finishing), std::nullopt, false},
      {"an idle recorder and a stream that is not live", recorder(Recorder::Phase::idle),
       stream(false), false},
      {"a finishing recorder and a live stream", recorder(Recorder::Phase::finishing), stream(true),
       true},
  };
  for (const Case& each : cases) {
    Readings readings;
    readings.recorder = each.recorder;
    readings.stream = each.stream;
    EXPECT_EQ(readings.onAir(), each.onAir) << each.what;
  }
}

TEST(ReadingsPicture, TakesItsArgumentsInItsOwnOrderAndComparesEveryField) {
  const StreamBase::SourceID camera("5E0C2D3A-0000-4000-8000-000000000001");
  // The flags and numbers convert into one another without an error, so two swapped arguments
  // could still compile. Reading the fields back is what shows the order.
  const Readings::Picture picture(camera, "Camera 1", Readings::Picture::Place::next,
                                  StreamBase::InputHealth::receiving(), true, 0xFEED, 0.04, false,
                                  std::nullopt);
  EXPECT_EQ(picture.look, 0xFEEDu);
  EXPECT_EQ(picture.lag, 0.04);
  EXPECT_TRUE(picture.isCamera);
  EXPECT_FALSE(picture.isSwitcher);
  EXPECT_EQ(picture.isBlack, std::nullopt);

  Readings::Picture sampled = picture;
  sampled.isBlack = false;
  EXPECT_NE(sampled, picture) << "a black test that has run differs from one that has not";
  sampled.isBlack.reset();
  EXPECT_EQ(sampled, picture);
  // Equal pictures must have equal hashes, or a hashed container would fail to find one by the
  // other.
  EXPECT_EQ(std::hash<Readings::Picture>{}(sampled), std::hash<Readings::Picture>{}(picture));
  sampled.health = StreamBase::InputHealth::noSignal("Camera 1 sends nothing.");
  EXPECT_NE(sampled, picture);
}

}  // namespace
