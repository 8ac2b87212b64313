/*
 * Checks how the state of an output becomes the light, word and sentence shown for a destination.
 * The mapping is tested first on rows made by hand, then through a session that goes live with one
 * of its two destinations, where status() must find the right row and agree with
 * DestinationStatus::of.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "Studio/Session/DestinationStatus.h"

namespace {

using namespace SessionFixtures;
using OutputKit::OutputState;
using Studio::DestinationStatus;
using Light = DestinationStatus::Light;

// The id and name are fixed because the expected status holds neither.
OutputKit::DestinationStatus row(OutputState state, std::optional<std::string> sentence) {
  OutputKit::DestinationStatus made("a", "Church channel");
  made.state = std::move(state);
  made.sentence = std::move(sentence);
  return made;
}

TEST(DestinationStatusTest, EveryStateHasItsLightWordAndSentence) {
  struct Case {
    std::optional<OutputKit::DestinationStatus> row;
    DestinationStatus want;
  };
  const std::string said = "The internet connection dropped.";
  // Nearly every row carries a sentence, to show which states drop it: idle, starting and running
  // do, reconnecting and ended by the platform pass it on, and failed shows the sentence inside
  // its state instead. No row at all reads like idle.
  const std::vector<Case> cases{
      {std::nullopt, {Light::ready, "Ready", std::nullopt}},
      {row(OutputState::idle(), said), {Light::ready, "Ready", std::nullopt}},
      {row(OutputState::starting(), said), {Light::reconnecting, "Connecting", std::nullopt}},
      {row(OutputState::running(), said), {Light::sending, "Sending", std::nullopt}},
      {row(OutputState::reconnecting(3), said),
       {Light::reconnecting, "Reconnecting, try 3", said}},
      {row(OutputState::reconnecting(12), std::nullopt),
       {Light::reconnecting, "Reconnecting, try 12", std::nullopt}},
      {row(OutputState::failed("The server refused the stream key."), said),
       {Light::failed, "Failed", "The server refused the stream key."}},
      {row(OutputState::endedByPlatform(), said), {Light::failed, "Ended", said}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want.word);
    EXPECT_EQ(DestinationStatus::of(c.row), c.want);
  }
}

// Adds nothing to SessionTest; it gives the session test a suite name of its own.
class DestinationStatusSessionTest : public SessionTest {};

// The session reads each destination's row by its id: one that is not sent is ready, whether or
// not a service is live.
TEST_F(DestinationStatusSessionTest, EachDestinationReadsItsOwnRow) {
  // The order of adding matters: "sent" is read back below as destinations()[0] and "kept" as
  // destinations()[1].
  ASSERT_EQ(session->add(silentAt("sent", Kind::custom, "rtmp"), "k"), std::nullopt);
  ASSERT_EQ(session->add(silentAt("kept", Kind::custom, "rtmp"), "k"), std::nullopt);
  const DestinationStatus ready{Light::ready, "Ready", std::nullopt};
  for (const SavedDestination& destination : session->destinations()) {
    EXPECT_EQ(session->status(destination), ready);
  }
  // Only the id "sent" is chosen, which leaves "kept" without an output while the service is live.
  ASSERT_EQ(session->goLive("Sunday", false, {"sent"}, false, false), std::nullopt);
  // Its server never answers: once its link has begun, the sent one reads its own row.
  const SavedDestination& streamed = session->destinations()[0];
  main.advance(2);
  // The row changes some time after going live, so the test waits for it to leave ready instead of
  // reading it once.
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return session->status(streamed) != ready; }));
  EXPECT_EQ(session->status(streamed), DestinationStatus::of(session->streamStates().at("sent")));
  // The exact state is left open, but a server that never answers must not be shown as sending.
  EXPECT_NE(session->status(streamed).light, Light::sending);
  EXPECT_EQ(session->status(session->destinations()[1]), ready);
  endAndWait();
}

}  // namespace
