/*
 * Pins down the value behaviour of a destination's status row: its defaults, how rows and states
 * compare and hash, and which states count as active. A state is a kind plus, for some kinds, a
 * payload (an attempt number or a sentence), and that payload takes part in equality.
 */
#include "OutputKit/Stream/DestinationStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using OutputKit::DestinationStatus;
using OutputKit::OutputSize;
using OutputKit::OutputState;

TEST(DestinationStatus, NewRowIsIdleWithEverythingAtItsDefault) {
  const DestinationStatus row("main", "Main");
  EXPECT_EQ(row.id, "main");
  EXPECT_EQ(row.name, "Main");
  EXPECT_EQ(row.state, OutputState::idle());
  EXPECT_EQ(row.sentence, std::nullopt);
  EXPECT_FALSE(row.onBackup);
  EXPECT_EQ(row.reconnects, 0);
  EXPECT_EQ(row.droppedPictures, 0);
  EXPECT_EQ(row.waitingBytes, 0);
  EXPECT_EQ(row.sentLastSecond, 0);
  EXPECT_EQ(row.ceiling, OutputSize::p1080);
  EXPECT_EQ(row.size, OutputSize::p1080);
  EXPECT_EQ(row.videoBitRate, 0);
}

TEST(DestinationStatus, StatesDifferByTheirPayloads) {
  const std::vector<OutputState> states = {
      OutputState::idle(),          OutputState::starting(),        OutputState::running(),
      OutputState::reconnecting(1), OutputState::reconnecting(2),   OutputState::failed("a"),
      OutputState::failed("b"),     OutputState::endedByPlatform(),
  };
  // Compares all 64 ordered pairs of the eight states. Only a state paired with itself may be
  // equal, so `reconnecting(1)` and `reconnecting(2)` must differ although their kind is the same.
  for (std::size_t a = 0; a < states.size(); ++a) {
    for (std::size_t b = 0; b < states.size(); ++b) {
      EXPECT_EQ(states[a] == states[b], a == b) << a << " " << b;
    }
  }
  EXPECT_EQ(OutputState::reconnecting(2), OutputState::reconnecting(2));
  EXPECT_EQ(OutputState::failed("a"), OutputState::failed("a"));
  // Only equal states are required to hash alike; different states may collide, so that is not
  // tested.
  EXPECT_EQ(std::hash<OutputState>{}(OutputState::failed("a")),
            std::hash<OutputState>{}(OutputState::failed("a")));
  EXPECT_EQ(OutputState::reconnecting(3).attempt(), 3);
  EXPECT_EQ(OutputState::failed("No key.").sentence(), "No key.");

  // A row compares every field.
  DestinationStatus row("main", "Main");
  // A copy starts out equal, so each inequality below comes from the one field just changed.
  DestinationStatus other = row;
  other.state = OutputState::reconnecting(1);
  EXPECT_NE(row, other);
  row.state = OutputState::reconnecting(1);
  EXPECT_EQ(row, other);
  other.videoBitRate = 1;
  EXPECT_NE(row, other);
}

TEST(DestinationStatus, OnlyStartingRunningAndReconnectingAreActive) {
  // Reconnecting counts as active, whereas a failed state and one ended by the platform do not.
  const std::pair<OutputState, bool> rows[] = {
      {OutputState::idle(), false},        {OutputState::starting(), true},
      {OutputState::running(), true},      {OutputState::reconnecting(1), true},
      {OutputState::failed("No."), false}, {OutputState::endedByPlatform(), false},
  };
  for (const auto& [state, active] : rows) {
    EXPECT_EQ(state.isActive(), active) << static_cast<int>(state.kind());
  }
}

}  // namespace
