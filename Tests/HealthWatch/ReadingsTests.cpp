#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Readings/Readings.h"

namespace {

using HealthWatch::Readings;
using OutputKit::Recorder;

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

}  // namespace
