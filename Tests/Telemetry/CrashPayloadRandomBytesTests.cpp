#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Support/MutatedBytes.h"
#include "Telemetry/Client/Telemetry.h"
#include "Telemetry/Crashes/MetricKitCrashes.h"

namespace {

std::string seed(const std::string& name) {
  std::ifstream file(std::filesystem::path(TESSARY_CRASH_SEEDS) / name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The reader of crash payloads over random bytes and over the fuzz target's seeds with random
// bytes changed (what the fuzz target drives, for a fixed while): exceptions or none, frames
// only of the strict form, and a body that encodes.
TEST(CrashPayload, ReadAnyBytesSafely) {
  const std::vector<std::string> seeds{seed("segfault.json"), seed("two.json")};
  ASSERT_FALSE(seeds[0].empty());
  std::mt19937 random(20261219);
  int read = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    std::vector<Telemetry::Queued> events;
    for (const auto& exception : Telemetry::MetricKitCrashes::exceptions(bytes)) {
      ASSERT_LE(exception.frames.size(), Telemetry::TelemetryException::maxFrames);
      for (const std::string& frame : exception.frames) {
        ASSERT_TRUE(frame == "?" || Telemetry::TelemetryException::isCleanFrame(frame)) << frame;
      }
      Telemetry::Queued event;
      event.event = "$exception";
      event.properties = exception.properties();
      events.push_back(std::move(event));
    }
    if (events.empty()) continue;
    ++read;
    ASSERT_TRUE(Telemetry::Telemetry::body(events, "key", {}, 0)) << bytes;
  }
  EXPECT_GT(read, 1000);
}

}  // namespace
