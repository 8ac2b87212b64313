#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Studio/Health/HealthBoard.h"
#include "Studio/Support/StudioFixture.h"

// A health board over the studio fixture's runner, fed canned engine readings through the real
// health watch, on mains power. Its usage events and what it asked of the input catalogue are
// collected; `tick` moves the board one second on.
namespace HealthBoardFixtures {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::HealthState;
using HealthWatch::Proposal;
using StreamBase::InputHealth;
using StreamBase::SourceID;
using Event = Telemetry::TelemetryEvent;
using Readings = StreamEngine::EngineReadings;

// Readings with nothing drawn, no sound and no outputs.
inline Readings quiet() {
  Readings readings{};
  readings.loudness = SoundKit::Loudness::Word::good;
  readings.heat = Platform::ThermalState::nominal;
  return readings;
}

inline Readings::Picture picture(const std::string& id, InputHealth health, bool onLive = true) {
  return {.id = SourceID(id),
          .name = "Picture " + id,
          .onLive = onLive,
          .health = std::move(health),
          .isCamera = true};
}

// A source that plays at that level; viewers hear it at `liveGain`.
inline Readings::Sound sound(const std::string& id, float liveGain, float level, double lag = 0) {
  Readings::Sound made{};
  made.id = SourceID(id);
  made.name = "Sound " + id;
  made.liveGain = liveGain;
  SoundKit::SourceLevel reading;
  reading.level = level;
  reading.hasSignal = level > 0;
  reading.lag = lag;
  made.level = reading;
  made.seenOnLive = true;
  return made;
}

// A live stream whose destinations are in those states, ids "d1", "d2", ...
inline OutputKit::StreamStatus streaming(const std::vector<OutputKit::OutputState>& states) {
  OutputKit::StreamStatus status;
  status.live = true;
  for (std::size_t n = 0; n < states.size(); ++n) {
    const std::string id = "d" + std::to_string(n + 1);
    OutputKit::DestinationStatus row(id, "Destination " + id);
    row.state = states[n];
    status.destinations.push_back(std::move(row));
  }
  return status;
}

inline std::vector<std::string> sentences(const std::vector<Alarm>& alarms) {
  std::vector<std::string> said;
  for (const Alarm& alarm : alarms) said.push_back(alarm.sentence());
  return said;
}

class HealthBoardTest : public StudioFixtures::StudioTest {
 protected:
  void SetUp() override {
    StudioTest::SetUp();
    board = makeBoard();
  }
  void TearDown() override {
    board.reset();
    StudioTest::TearDown();
  }

  std::unique_ptr<Studio::HealthBoard> makeBoard() {
    auto made = std::make_unique<Studio::HealthBoard>(
        *runner, main, send,
        [this](const SourceID& id, InputKit::InputRole role) { roles.emplace_back(id, role); },
        [this](const SourceID& id, bool on) { soundsSet.emplace_back(id, on); },
        [this](const Event& event) { events.push_back(event); });
    made->readings = [this] { return canned; };
    made->power = [] { return HealthWatch::PowerReading{}; };
    return made;
  }

  void tick(int times = 1) {
    for (int n = 0; n < times; ++n) board->update(now += 1);
  }

  Readings canned = quiet();
  double now = 0;
  std::unique_ptr<Studio::HealthBoard> board;
  std::vector<Event> events;
  std::vector<std::pair<SourceID, InputKit::InputRole>> roles;
  std::vector<std::pair<SourceID, bool>> soundsSet;
};

}  // namespace HealthBoardFixtures
