/*
 * Runs a ConnectionProbe against a scripted server on a clock that the tests move by hand, and
 * records each result it reports. The fixture builds a new server and probe for an attempt, and
 * its helpers bring that attempt either to an open connection or to permission to publish. From
 * there a test advances the clock or makes the server drop, withdraw or refuse, then reads the
 * list of answers. Because that list keeps every answer, it also shows that a probe answers once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/RTMP/FakeRtmpServer.h"
#include "OutputKit/Service/ConnectionProbe.h"

namespace OutputKit {
namespace {

using End = RTMPPublisher::End;
using Reason = End::Reason;

// One address under test against the scripted server, on the test's manual clock.
class ConnectionProbeTests : public ::testing::Test {
 public:
  void begin(double settle) {
    server = std::make_shared<FakeRtmpServer>(queue);
    // Only the result is kept here; the certificate text of an answer is compared in the table
    // test, which calls `answerOf` directly.
    probe = std::make_shared<ConnectionProbe>(
        queue, [this](const ProbeAnswer& answer) { answers.push_back(answer.result); });
    probe->start(*RTMPAddress::parse("rtmp://127.0.0.1:1935/live"), "probe key", server, settle);
  }
  // Stops once the connection is open, with the handshake still unanswered, so that a test can
  // script how the server replies to it.
  void start(double settle) {
    begin(settle);
    server->becomeReady();
    queue.runUntilIdle();
  }
  // Brings the attempt to the server's permission to publish.
  void publish(double settle) {
    begin(settle);
    server->grantPublishing();
  }
  std::vector<std::string> commandNames() const {
    std::vector<std::string> names;
    for (const auto& command : server->commands())
      names.emplace_back(command[0].string().value_or(""));
    return names;
  }

  // Declared before the server and the probe that are constructed with it, so it is destroyed
  // after the fixture has let go of both.
  Platform::ManualMainQueue queue;
  std::shared_ptr<FakeRtmpServer> server;
  std::shared_ptr<ConnectionProbe> probe;
  std::vector<ProbeResult> answers;
};

// Needs no attempt, since `answerOf` turns an end into an answer by itself. Both kinds of drop, an
// unpublish and a refused key give the same result, while only the refused certificate carries its
// text along.
TEST_F(ConnectionProbeTests, EveryEndOfTheAttemptHasItsAnswer) {
  const std::string refusal = "The server's certificate was not accepted: it is self-signed";
  const struct {
    End end;
    ProbeAnswer answer;
  } cases[] = {
      {End::of(Reason::unreachable), ProbeResult::unreachable},
      {End::refusedCertificate(refusal), {ProbeResult::unreachable, refusal}},
      {End::of(Reason::serverRefused), ProbeResult::serverRefused},
      {End::of(Reason::noAnswer), ProbeResult::noAnswer},
      {End::of(Reason::keyRefused), ProbeResult::keyRefused},
      {End::dropped(true), ProbeResult::keyRefused},
      {End::dropped(false), ProbeResult::keyRefused},
      {End::of(Reason::unpublished), ProbeResult::keyRefused},
  };
  for (const auto& given : cases) {
    const ProbeAnswer answer = ConnectionProbe::answerOf(given.end);
    EXPECT_EQ(answer.result, given.answer.result);
    EXPECT_EQ(answer.certificateRefused, given.answer.certificateRefused);
  }
}

TEST_F(ConnectionProbeTests, APublicationThatStandsForTheSettleTimeIsReadyAndClosedPolitely) {
  publish(0.5);
  EXPECT_TRUE(answers.empty());
  queue.advance(0.49);
  EXPECT_TRUE(answers.empty());
  // 0.49 + 0.01 reaches the settle time of 0.5 exactly, so the answer is due at the limit and not
  // a step after it.
  queue.advance(0.01);
  EXPECT_EQ(answers, std::vector{ProbeResult::ready});
  const auto names = commandNames();
  EXPECT_EQ(names.back(), "deleteStream");
  EXPECT_EQ(names[names.size() - 2], "FCUnpublish");
  EXPECT_TRUE(server->finalSent);
  // Nothing of a stream went out: no metadata, no media.
  for (const auto& message : server->messages) {
    EXPECT_NE(message.kind(), RTMPMessage::Kind::data);
    EXPECT_NE(message.kind(), RTMPMessage::Kind::video);
    EXPECT_NE(message.kind(), RTMPMessage::Kind::audio);
  }
  // A drop after the answer changes nothing.
  queue.advance(0.5);
  server->closeFromServer();
  queue.advance(1);
  EXPECT_EQ(answers, std::vector{ProbeResult::ready});
}

TEST_F(ConnectionProbeTests, ADropWithinTheSettleTimeMeansTheKeyWasNotTaken) {
  publish(0.5);
  queue.advance(0.2);
  server->closeFromServer();
  queue.runUntilIdle();
  EXPECT_EQ(answers, std::vector{ProbeResult::keyRefused});
  // The delayed answer finds the probe answered already.
  queue.advance(1);
  EXPECT_EQ(answers, std::vector{ProbeResult::keyRefused});
}

TEST_F(ConnectionProbeTests, AWithdrawnPublicationMeansTheKeyWasNotTaken) {
  publish(5);
  queue.advance(2);
  // The connection stays open, and 2 of the 5 seconds have passed, so the answer can only come
  // from this status command, not from a drop or from the settle time.
  server->sendCommand({AMF0::string("onStatus"), AMF0::number(0), AMF0::null(),
                       AMF0::object({{"level", AMF0::string("status")},
                                     {"code", AMF0::string("NetStream.Unpublish.Success")}})},
                      1);
  queue.runUntilIdle();
  EXPECT_EQ(answers, std::vector{ProbeResult::keyRefused});
}

TEST_F(ConnectionProbeTests, NoSettleTimeAnswersReadyAsSoonAsPublishingIsGranted) {
  // The clock is never advanced here, so an answer that waited for a later moment would be
  // missing.
  publish(0);
  EXPECT_EQ(answers, std::vector{ProbeResult::ready});
}

TEST_F(ConnectionProbeTests, ARefusalBeforePublishingIsAnsweredAtOnce) {
  start(5);
  server->answerHandshake(6);
  queue.runUntilIdle();
  // The clock has not moved, so a refusal does not wait for the 5 seconds of settle time.
  EXPECT_EQ(answers, std::vector{ProbeResult::serverRefused});
}

}  // namespace
}  // namespace OutputKit
