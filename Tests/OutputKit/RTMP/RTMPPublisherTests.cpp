/*
 * Drives an RTMPPublisher against a fake server and checks what it sends, which events it reports
 * and when it gives up. The publisher, the server and the tests share one manual queue: calls on
 * the fake server line up deliveries, run() carries them out, and timers move on only through
 * queue.advance(), in seconds. An attempt passes through handshake, connecting, creating, asking
 * and publishing, and the fixture's walks bring it to a chosen phase. Tables then pair a phase
 * with a reply, a lost connection or a silence and name the expected end. Later tests cover
 * acknowledgements, closing, byte counts and a publisher released early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/RTMP/FakeRtmpServer.h"
#include "OutputKit/Stream/RTMPMetadata.h"
#include "OutputKit/Stream/RTMPPublisher.h"

namespace OutputKit {
namespace {

using End = RTMPPublisher::End;
using Event = RTMPPublisher::Event;
using Reason = End::Reason;
using Kind = RTMPMessage::Kind;

// Builds the information object that the replies below carry as their fourth value, after name,
// transaction and null. The level is "status" unless a case passes "error".
AMF0 status(const std::string& code, const std::string& level = "status") {
  return AMF0::object({{"level", AMF0::string(level)}, {"code", AMF0::string(code)}});
}

// GoogleTest builds a new fixture for each test, but the table tests run many attempts in one, so
// they call make() before each case. The walks build on one another and begin with start(), so a
// walk needs a publisher that has not been started yet.
class RTMPPublisherTests : public ::testing::Test {
 public:
  RTMPPublisherTests() { make(true); }

  // Replaces the server and the publisher and empties the events, but keeps the queue, so its
  // clock runs on from one case to the next. The key has a space in it, and the tests expect it
  // back unchanged in the commands. With announces false, no metadata message follows the start of
  // publishing.
  void make(bool announces) {
    server = std::make_shared<FakeRtmpServer>(queue);
    events.clear();
    publisher = std::make_unique<RTMPPublisher>(
        *RTMPAddress::parse("rtmp://127.0.0.1:1935/live"), "the key",
        RTMPDescription{1920, 1080, 6'000'000, 128'000, announces}, server, queue,
        [this](const Event& event) { events.push_back(event); });
  }

  // Carries out what is due without moving the clock, so a walk uses up none of a phase's ten
  // seconds.
  void run() { queue.runUntilIdle(); }

  // Brings the attempt into each phase in turn.
  void toHandshake() {
    publisher->start();
    server->becomeReady();
    run();
  }
  void toConnecting() {
    toHandshake();
    server->answerHandshake();
    run();
  }
  // Once connect is accepted the publisher sends releaseStream, FCPublish and createStream as
  // transactions 2, 3 and 4. The one whose answer it needs here is 4.
  void toCreating() {
    toConnecting();
    server->acceptConnect();
    run();
  }
  // The answer to createStream brings the stream id, and publish goes out as transaction 5.
  void toAsking() {
    toCreating();
    server->acceptCreateStream();
    run();
  }
  // Unlike the earlier walks, this one leaves an event behind: events then holds
  // Event::publishing(), which later expectations must include.
  void toPublishing() {
    toAsking();
    server->startPublishing();
    run();
  }

  // The whole list expected when an attempt ends before publishing: one event and nothing ahead of
  // it.
  std::vector<Event> endedWith(End end) const { return {Event::endedWith(end)}; }

  // Members are destroyed in reverse order, so the publisher goes first, while the events its
  // callback writes to and the queue it was given still exist. Keep the queue first and the
  // publisher last.
  Platform::ManualMainQueue queue;
  // Shared with the publisher, so a test can still read what the server saw after
  // publisher.reset().
  std::shared_ptr<FakeRtmpServer> server;
  std::vector<Event> events;
  std::unique_ptr<RTMPPublisher> publisher;
};

using Walk = void (RTMPPublisherTests::*)();

TEST_F(RTMPPublisherTests, APublishingAttemptSendsItsMessagesInOrder) {
  toPublishing();
  EXPECT_EQ(events, std::vector{Event::publishing()});
  EXPECT_TRUE(publisher->isPublishing());

  // One version byte, 3, and a block of 1536 bytes. The block opens with four bytes of time and
  // four of zero, all 0 here.
  ASSERT_EQ(server->hello.size(), 1537u);
  EXPECT_EQ(server->hello[0], 3);
  EXPECT_EQ(Bytes(server->hello.begin() + 1, server->hello.begin() + 9), Bytes(8, 0));
  // The echo has no version byte: it is the server's own block of 1536 bytes sent back.
  EXPECT_EQ(server->echo, Bytes(1536, 0x51));

  // Seven messages: the chunk size, five commands and the metadata. The size is asserted, not just
  // expected, because the indexing below would otherwise read past the end.
  ASSERT_EQ(server->messages.size(), 7u);
  // The chunk size comes first so that the server can cut up what follows at 4096 instead of the
  // protocol's 128.
  EXPECT_EQ(server->messages[0], RTMPMessage::control(Kind::setChunkSize, 4096));
  // The chunk size message is not a command, so commands[i] is messages[i + 1]: publish is
  // commands[4] and messages[5].
  const auto commands = server->commands();
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0],
            (std::vector{AMF0::string("connect"), AMF0::number(1),
                         AMF0::object({{"app", AMF0::string("live")},
                                       {"type", AMF0::string("nonprivate")},
                                       {"flashVer", AMF0::string("FMLE/3.0 (compatible; Tessary)")},
                                       {"tcUrl", AMF0::string("rtmp://127.0.0.1:1935/live")}})}));
  // Transaction numbers count up by one from connect's 1. The reply tables below depend on these
  // numbers: a reply with 4 answers createStream, one with 5 answers publish.
  const AMF0 key = AMF0::string("the key");
  EXPECT_EQ(commands[1],
            (std::vector{AMF0::string("releaseStream"), AMF0::number(2), AMF0::null(), key}));
  EXPECT_EQ(commands[2],
            (std::vector{AMF0::string("FCPublish"), AMF0::number(3), AMF0::null(), key}));
  EXPECT_EQ(commands[3],
            (std::vector{AMF0::string("createStream"), AMF0::number(4), AMF0::null()}));
  // The last value is the kind of publishing, not the app name, although both read "live" here.
  EXPECT_EQ(commands[4], (std::vector{AMF0::string("publish"), AMF0::number(5), AMF0::null(), key,
                                      AMF0::string("live")}));
  // From publish on, messages travel on the stream the server handed out, here 1.
  EXPECT_EQ(server->messages[5].stream, 1u);
  EXPECT_EQ(server->messages[6],
            RTMPMessage(Kind::data, 1, 0, metadataPayload({1920, 1080, 6'000'000, 128'000, true})));

  // send() reaches the fake server at once, without run(), and keeps the given timestamp.
  EXPECT_TRUE(publisher->send(Kind::audio, {0xAF, 0x01, 0x21}, 1234));
  EXPECT_EQ(server->messages.back(), RTMPMessage(Kind::audio, 1, 1234, {0xAF, 0x01, 0x21}));
}

TEST_F(RTMPPublisherTests, WithoutAnnouncingNoMetadataFollowsThePublishStart) {
  make(false);
  toPublishing();
  // One fewer than the seven of an announcing attempt, so the last message is the publish command
  // itself.
  EXPECT_EQ(server->messages.size(), 6u);
  EXPECT_EQ(server->messages.back().kind(), Kind::command);
}

TEST_F(RTMPPublisherTests, EachPhaseAnswersTheServersCommandsByItsTable) {
  // One row: walk to a phase, send one command on the given message stream, and compare the
  // events. A row with no event proves only that nothing was reported; what was sent meanwhile is
  // not checked.
  struct Case {
    const char* what;
    Walk walk;
    std::vector<AMF0> reply;
    std::uint32_t stream;
    std::optional<Event> event;  // nothing: ignored
    Bytes broken = {};           // bytes after the values that no value can be read from
  };
  const AMF0 null = AMF0::null();
  const auto text = [](const char* value) { return AMF0::string(value); };
  const auto number = [](double value) { return AMF0::number(value); };
  // In the connecting rows an error must belong to transaction 1, or carry no transaction, to end
  // the attempt: _error with 2 is ignored. The broken object stops after one of the two length
  // bytes of its "level" string. A stream id must be a whole number that fits 32 bits, so 1.5, -1
  // and 2^32, one past the largest, are refused. In the asking rows an unknown publish code
  // refuses the key even at level "status", while a Play code is ignored.
  const std::vector<Case> cases = {
      {"connect answered _error",
       &RTMPPublisherTests::toConnecting,
       {text("_error"), number(1), null, status("NetConnection.Connect.Rejected", "error")},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"connect answered with level error",
       &RTMPPublisherTests::toConnecting,
       {text("_result"), number(1), null, status("", "error")},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"a connect _result that breaks off after its transaction",
       &RTMPPublisherTests::toConnecting,
       {text("_result"), number(1)},
       0,
       Event::endedWith(End::of(Reason::serverRefused)),
       {0x11}},
      {"a connect _result whose information object breaks off",
       &RTMPPublisherTests::toConnecting,
       {text("_result"), number(1), null},
       0,
       Event::endedWith(End::of(Reason::serverRefused)),
       {0x03, 0x00, 0x05, 'l', 'e', 'v', 'e', 'l', 0x02, 0x00}},
      {"a connect _result of two values and nothing more",
       &RTMPPublisherTests::toConnecting,
       {text("_result"), number(1)},
       0,
       std::nullopt},
      {"a connect _result that breaks off after its information object",
       &RTMPPublisherTests::toConnecting,
       {text("_result"), number(1), null, status("NetConnection.Connect.Success")},
       0,
       std::nullopt,
       {0x11}},
      {"close while connecting",
       &RTMPPublisherTests::toConnecting,
       {text("close"), number(0)},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"an error without a transaction while connecting",
       &RTMPPublisherTests::toConnecting,
       {text("_error")},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"another transaction while connecting",
       &RTMPPublisherTests::toConnecting,
       {text("onBWDone"), number(0), null},
       0,
       std::nullopt},
      {"an error of a later transaction while connecting",
       &RTMPPublisherTests::toConnecting,
       {text("_error"), number(2), null},
       0,
       std::nullopt},
      {"stream id 1.5",
       &RTMPPublisherTests::toCreating,
       {text("_result"), number(4), null, number(1.5)},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"stream id -1",
       &RTMPPublisherTests::toCreating,
       {text("_result"), number(4), null, number(-1)},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"stream id 2^32",
       &RTMPPublisherTests::toCreating,
       {text("_result"), number(4), null, number(4'294'967'296.0)},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"no stream id",
       &RTMPPublisherTests::toCreating,
       {text("_result"), number(4), null},
       0,
       Event::endedWith(End::of(Reason::serverRefused))},
      {"the release answered while creating",
       &RTMPPublisherTests::toCreating,
       {text("_result"), number(2), null},
       0,
       std::nullopt},
      {"BadName",
       &RTMPPublisherTests::toAsking,
       {text("onStatus"), number(0), null, status("NetStream.Publish.BadName", "error")},
       1,
       Event::endedWith(End::of(Reason::keyRefused))},
      {"an unknown publish code",
       &RTMPPublisherTests::toAsking,
       {text("onStatus"), number(0), null, status("NetStream.Publish.Denied")},
       1,
       Event::endedWith(End::of(Reason::keyRefused))},
      {"_error to publish",
       &RTMPPublisherTests::toAsking,
       {text("_error"), number(5), null},
       1,
       Event::endedWith(End::of(Reason::keyRefused))},
      {"close while asking",
       &RTMPPublisherTests::toAsking,
       {text("close"), number(0)},
       0,
       Event::endedWith(End::of(Reason::keyRefused))},
      {"Play.Reset",
       &RTMPPublisherTests::toAsking,
       {text("onStatus"), number(0), null, status("NetStream.Play.Reset")},
       1,
       std::nullopt},
      {"Publish.Start on transaction 0",
       &RTMPPublisherTests::toAsking,
       {text("onStatus"), number(0), null, status("NetStream.Publish.Start")},
       1,
       Event::publishing()},
      {"Publish.Start as a reply to publish",
       &RTMPPublisherTests::toAsking,
       {text("_result"), number(5), null, status("NetStream.Publish.Start")},
       1,
       Event::publishing()},
      {"Unpublish.Success",
       &RTMPPublisherTests::toPublishing,
       {text("onStatus"), number(0), null, status("NetStream.Unpublish.Success")},
       1,
       Event::endedWith(End::of(Reason::unpublished))},
      {"a closed stream",
       &RTMPPublisherTests::toPublishing,
       {text("onStatus"), number(0), null, status("NetStream.Record.Closed")},
       1,
       Event::endedWith(End::of(Reason::unpublished))},
      {"an error status while publishing",
       &RTMPPublisherTests::toPublishing,
       {text("onStatus"), number(0), null, status("NetStream.Failed", "error")},
       1,
       Event::endedWith(End::of(Reason::unpublished))},
      {"Data.Start",
       &RTMPPublisherTests::toPublishing,
       {text("onStatus"), number(0), null, status("NetStream.Data.Start")},
       1,
       std::nullopt},
      {"_error while publishing",
       &RTMPPublisherTests::toPublishing,
       {text("_error"), number(0), null},
       0,
       std::nullopt},
      {"a command without a name",
       &RTMPPublisherTests::toConnecting,
       {number(1), text("close")},
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(true);
    (this->*c.walk)();
    // What the walk itself reported. For BadName this is empty, so one event is expected; for
    // Unpublish.Success it holds publishing, so the end comes second.
    const std::vector<Event> before = events;
    // Counted after the walk, so that an ending attempt can be shown to send nothing more.
    const std::size_t sent = server->messages.size();
    // The broken bytes are added behind the encoded values by hand, since no AMF0 value could
    // stand for them.
    Bytes payload = AMF0::encode(c.reply);
    payload.insert(payload.end(), c.broken.begin(), c.broken.end());
    server->sendMessage(RTMPMessage(Kind::command, c.stream, 0, std::move(payload)));
    run();
    std::vector<Event> expected = before;
    if (c.event) expected.push_back(*c.event);
    EXPECT_EQ(events, expected);
    // Rows that start publishing are left out here: they go on to send metadata, so their message
    // count grows.
    if (c.event && c.event->ended) {
      EXPECT_TRUE(server->cancelled);
      EXPECT_EQ(server->messages.size(), sent);
    }
  }
}

TEST_F(RTMPPublisherTests, AServerOfAnotherVersionIsRefusedBeforeAnyCommand) {
  toHandshake();
  // Answers with version 6 where the publisher offered 3. The attempt ends without the echo, so
  // the handshake is not even completed.
  server->answerHandshake(6);
  run();
  EXPECT_EQ(events, endedWith(End::of(Reason::serverRefused)));
  EXPECT_TRUE(server->echo.empty());
  EXPECT_TRUE(server->messages.empty());
}

TEST_F(RTMPPublisherTests, TheHandshakeWaitsForAllItsBytesAndPassesOnTheRest) {
  toHandshake();
  // The server's part of the handshake is 1 + 1536 + 1536 = 3073 bytes. These 3072 threes give the
  // version and leave the last block one byte short, so no echo may go out yet.
  server->sendBytes(Bytes(3072, 3));
  run();
  EXPECT_TRUE(server->echo.empty());
  // The last handshake byte arrives with the server's reply to "connect" behind it.
  const auto reply =
      RTMPMessage::command(std::vector{AMF0::string("_result"), AMF0::number(1), AMF0::null(),
                                       status("NetConnection.Connect.Success")});
  // This zero ends the second block. The echo repeats the first one, so it is still made of threes
  // alone.
  Bytes rest = {0x00};
  // The server has announced no chunk size of its own, so its reply is cut at the default of 128
  // bytes.
  const Bytes chunks = reply.chunks(128);
  rest.insert(rest.end(), chunks.begin(), chunks.end());
  server->sendBytes(rest);
  run();
  EXPECT_EQ(server->echo, Bytes(1536, 3));
  // connect, releaseStream, FCPublish and createStream. The last three show that the reply behind
  // the handshake was kept and handled, not dropped with the handshake's bytes.
  ASSERT_EQ(server->commands().size(), 4u);
  EXPECT_EQ(server->commands()[3][0], AMF0::string("createStream"));
}

TEST_F(RTMPPublisherTests, ALostConnectionEndsEachPhaseByItsTable) {
  // The same loss means different things by who caused it. From connecting on, a close by the
  // server counts as its answer, a refusal, whereas a failed network gives noAnswer; once
  // publishing, the flag of dropped() tells the two apart.
  struct Case {
    const char* what;
    Walk walk;
    End byServer;
    End byNetwork;
  };
  const std::vector<Case> cases = {
      {"opening", nullptr, End::of(Reason::unreachable), End::of(Reason::unreachable)},
      {"handshake", &RTMPPublisherTests::toHandshake, End::of(Reason::unreachable),
       End::of(Reason::unreachable)},
      {"connecting", &RTMPPublisherTests::toConnecting, End::of(Reason::serverRefused),
       End::of(Reason::noAnswer)},
      {"creating", &RTMPPublisherTests::toCreating, End::of(Reason::serverRefused),
       End::of(Reason::noAnswer)},
      {"asking", &RTMPPublisherTests::toAsking, End::of(Reason::keyRefused),
       End::of(Reason::noAnswer)},
      {"publishing", &RTMPPublisherTests::toPublishing, End::dropped(true), End::dropped(false)},
  };
  for (const Case& c : cases) {
    // Before the connection is ready it can only fail.
    for (const bool byServer : c.walk ? std::vector{true, false} : std::vector{false}) {
      SCOPED_TRACE(std::string(c.what) + (byServer ? " by the server" : " by the network"));
      make(true);
      if (c.walk) {
        (this->*c.walk)();
      } else {
        // Started but not made ready, so the attempt is still opening.
        publisher->start();
      }
      const std::vector<Event> before = events;
      if (byServer) {
        server->closeFromServer();
      } else {
        server->failConnection();
      }
      run();
      std::vector<Event> expected = before;
      expected.push_back(Event::endedWith(byServer ? c.byServer : c.byNetwork));
      EXPECT_EQ(events, expected);
      // Reported once only, and nothing more after it.
      server->closeFromServer();
      server->failConnection();
      // Three times the limit of a phase, so a timer left running after the end would show up as a
      // second event.
      queue.advance(30);
      EXPECT_EQ(events, expected);
      EXPECT_FALSE(publisher->isPublishing());
    }
  }
}

TEST_F(RTMPPublisherTests, EachPhaseBeforePublishingHasTenSeconds) {
  struct Case {
    const char* what;
    Walk walk;
    Reason reason;
  };
  const std::vector<Case> cases = {
      {"opening", nullptr, Reason::unreachable},
      {"handshake", &RTMPPublisherTests::toHandshake, Reason::unreachable},
      {"connecting", &RTMPPublisherTests::toConnecting, Reason::noAnswer},
      {"creating", &RTMPPublisherTests::toCreating, Reason::noAnswer},
      {"asking", &RTMPPublisherTests::toAsking, Reason::noAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(true);
    if (c.walk) {
      (this->*c.walk)();
    } else {
      publisher->start();
    }
    // The two steps meet the limit exactly: nothing at 9.999 seconds, the end at 10. For the
    // opening phase the time counts from start().
    queue.advance(9.999);
    EXPECT_TRUE(events.empty());
    queue.advance(0.001);
    EXPECT_EQ(events, endedWith(End::of(c.reason)));
    EXPECT_TRUE(server->cancelled);
  }
  // Each phase begins its own ten seconds, and publishing has none.
  make(true);
  publisher->start();
  // Six seconds of opening and six of handshake make twelve since start(). A single limit for the
  // whole attempt would have ended it by now.
  queue.advance(6);
  server->becomeReady();
  run();
  queue.advance(6);
  EXPECT_TRUE(events.empty());
  // Four answers are lined up before one run(), so the publisher must pass through the remaining
  // phases in a single go.
  server->answerHandshake();
  server->acceptConnect();
  server->acceptCreateStream();
  server->startPublishing();
  run();
  queue.advance(600);
  EXPECT_EQ(events, std::vector{Event::publishing()});
}

TEST_F(RTMPPublisherTests, PingsAndBandwidthAreAnswered) {
  toPublishing();
  server->messages.clear();
  // Four messages go in and two answers come out. The first is a ping request, type 6, whose four
  // bytes return under type 7. The second has type 0 and needs no answer, and the third is a ping
  // cut off after one byte of its value.
  server->sendMessage(RTMPMessage(Kind::userControl, 0, 0, {0x00, 0x06, 0x00, 0x00, 0x12, 0x34}));
  server->sendMessage(RTMPMessage(Kind::userControl, 0, 0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x01}));
  server->sendMessage(RTMPMessage(Kind::userControl, 0, 0, {0x00, 0x06, 0x00}));
  // Answered with a window size of the same value.
  server->sendMessage(RTMPMessage::control(Kind::peerBandwidth, 2'500'000));
  run();
  ASSERT_EQ(server->messages.size(), 2u);
  EXPECT_EQ(server->messages[0],
            RTMPMessage(Kind::userControl, 0, 0, {0x00, 0x07, 0x00, 0x00, 0x12, 0x34}));
  EXPECT_EQ(server->messages[1], RTMPMessage::control(Kind::windowSize, 2'500'000));
  EXPECT_EQ(events, std::vector{Event::publishing()});
}

TEST_F(RTMPPublisherTests, AcknowledgementsGoOutOncePerWindow) {
  // Collects the byte counts of the acknowledgements the server has received so far, oldest first.
  const auto acknowledgements = [this] {
    std::vector<std::uint32_t> values;
    for (const auto& message : server->messages) {
      if (message.kind() == Kind::acknowledgement) {
        values.push_back(static_cast<std::uint32_t>(bigEndian(message.payload)));
      }
    }
    return values;
  };
  // A little over 100,000 bytes on the wire, as chunk headers come on top. Thirty of them pass
  // 3,000,000 bytes, more than the window used below, and 26 pass 2,600,000: enough to cross it
  // once but not twice.
  const Bytes filler = RTMPMessage(Kind::video, 1, 0, Bytes(100'000, 0x17)).chunks(128);

  // No window given: no acknowledgement, whatever arrives.
  toPublishing();
  for (int i = 0; i < 30; ++i) server->sendBytes(filler);
  run();
  EXPECT_TRUE(acknowledgements().empty());

  make(true);
  toPublishing();
  server->sendMessage(RTMPMessage::control(Kind::windowSize, 2'500'000));
  for (int i = 0; i < 26; ++i) server->sendBytes(filler);
  run();
  // The bytes come in deliveries of at most 64 KiB; the one that crosses the window is
  // acknowledged with the count it brought.
  const auto values = acknowledgements();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_GE(values[0], 2'500'000u);
  EXPECT_LT(values[0], 2'500'000u + 65'536u);
  // The next one comes a window later.
  for (int i = 0; i < 26; ++i) server->sendBytes(filler);
  run();
  ASSERT_EQ(acknowledgements().size(), 2u);
  // The values are running totals, not counts since the last acknowledgement, so it is their
  // difference that must span a window.
  EXPECT_GE(acknowledgements()[1] - values[0], 2'500'000u);
  EXPECT_LT(acknowledgements()[1] - values[0], 2'500'000u + 65'536u);
}

TEST_F(RTMPPublisherTests, ClosingWhilePublishingUnpublishesThenEndsOurSide) {
  toPublishing();
  server->messages.clear();
  // Closing from our side is not reported as an end: the events stay as they were.
  publisher->close();
  run();
  EXPECT_EQ(events, std::vector{Event::publishing()});
  const auto commands = server->commands();
  ASSERT_EQ(commands.size(), 2u);
  // The numbers run on from publish's 5, and deleteStream names the stream id the server gave, 1.
  EXPECT_EQ(commands[0], (std::vector{AMF0::string("FCUnpublish"), AMF0::number(6), AMF0::null(),
                                      AMF0::string("the key")}));
  EXPECT_EQ(commands[1], (std::vector{AMF0::string("deleteStream"), AMF0::number(7), AMF0::null(),
                                      AMF0::number(1)}));
  EXPECT_TRUE(server->finalSent);
  EXPECT_TRUE(server->cancelled);
  EXPECT_FALSE(server->forced);
  EXPECT_FALSE(publisher->isPublishing());
  EXPECT_FALSE(publisher->send(Kind::audio, {1}, 0));
  // A second close and a cut after it must change nothing, and above all add no event.
  publisher->close();
  publisher->cut();
  run();
  EXPECT_EQ(events, std::vector{Event::publishing()});
}

TEST_F(RTMPPublisherTests, AClosedConnectionIsLetGoAfterTwoSecondsAtTheLatest) {
  toPublishing();
  // Sends now stay unfinished at the fake server, so the connection cannot be let go on their
  // completion and the time limit has to do it.
  server->processes = false;
  publisher->close();
  publisher.reset();  // the owner may let go at once
  // The closing work must outlive the publisher that began it, since that is already gone here.
  run();
  EXPECT_TRUE(server->finalSent);
  EXPECT_FALSE(server->cancelled);
  queue.advance(1.999);
  EXPECT_FALSE(server->cancelled);
  queue.advance(0.001);
  EXPECT_TRUE(server->cancelled);
  EXPECT_EQ(events, std::vector{Event::publishing()});
}

TEST_F(RTMPPublisherTests, CloseAndCutBeforePublishing) {
  toAsking();
  // Before publishing there is nothing to unpublish, so close() sends no further message.
  const std::size_t sent = server->messages.size();
  publisher->close();
  run();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(server->messages.size(), sent);
  // Long past the ten seconds of the asking phase: close() must have ended that limit too.
  queue.advance(30);
  EXPECT_TRUE(events.empty());

  make(true);
  toCreating();
  publisher->cut();
  // Checked without run(): cut() reports its end before it returns, and lets the connection go by
  // force.
  EXPECT_EQ(events, endedWith(End::of(Reason::unreachable)));
  EXPECT_TRUE(server->forced);

  make(true);
  toPublishing();
  publisher->cut();
  EXPECT_EQ(events, (std::vector{Event::publishing(), Event::endedWith(End::dropped(false))}));
  EXPECT_TRUE(server->forced);

  make(true);
  publisher->cut();  // idle
  EXPECT_EQ(events, endedWith(End::of(Reason::unreachable)));
  // Cutting an idle publisher uses it up. A later start() must not open the connection.
  publisher->start();
  EXPECT_FALSE(server->started);
}

TEST_F(RTMPPublisherTests, SendsCountTheirBytesAndOnlyWhilePublishing) {
  toAsking();
  // The handshake and the commands already count as handed bytes, so the test compares with this
  // value and not with 0.
  const std::int64_t handed = publisher->handedBytes();
  EXPECT_FALSE(publisher->send(Kind::video, {0x17, 0x01}, 0));
  EXPECT_EQ(publisher->handedBytes(), handed);
  EXPECT_EQ(publisher->pendingBytes(), 0);

  server->startPublishing();
  run();
  const std::int64_t before = publisher->handedBytes();
  const std::int64_t sentBefore = publisher->sentBytes();
  server->processes = false;
  // Bytes waiting below the publisher. waitingBytes() adds them to its own pending ones, hence
  // size + 1000.
  server->below = 1000;
  ASSERT_TRUE(publisher->send(Kind::video, Bytes(5000, 0x17), 40));
  // Cut at 4096, the body makes two chunks, of 4096 and 904 bytes, so size is 5000 plus two chunk
  // headers.
  const std::int64_t size = RTMPMessage(Kind::video, 1, 40, Bytes(5000, 0x17)).chunks(4096).size();
  EXPECT_EQ(publisher->handedBytes(), before + size);
  EXPECT_EQ(publisher->pendingBytes(), size);
  EXPECT_EQ(publisher->waitingBytes(), size + 1000);
  server->processes = true;
  ASSERT_TRUE(publisher->send(Kind::audio, Bytes(10, 0xAF), 41));
  run();
  // The audio message adds 12 header bytes and 10 of body. The video held back before it is not
  // counted as sent.
  EXPECT_EQ(publisher->sentBytes(), sentBefore + static_cast<std::int64_t>(12 + 10));

  // A body that would need a 25-bit length is refused.
  EXPECT_FALSE(publisher->send(Kind::video, Bytes(16'777'216, 0), 80));
  // 16,777,215 is 2^24 - 1, the largest length the header's three bytes can hold.
  EXPECT_TRUE(publisher->send(Kind::video, Bytes(16'777'215, 0), 80));
}

TEST_F(RTMPPublisherTests, BytesTheReaderRefusesEndTheAttempt) {
  // A chunk size whose top bit is cleared on reading, which leaves 0, a size the reader refuses.
  const RTMPMessage refused(Kind::setChunkSize, 0, 0, {0x80, 0x00, 0x00, 0x00});
  toCreating();
  server->sendMessage(refused);
  run();
  // Not serverRefused, as when the server closes in this phase: unreadable bytes count as no
  // answer. While publishing they count as a drop by the server.
  EXPECT_EQ(events, endedWith(End::of(Reason::noAnswer)));

  make(true);
  toPublishing();
  server->sendMessage(refused);
  run();
  EXPECT_EQ(events, (std::vector{Event::publishing(), Event::endedWith(End::dropped(true))}));
}

TEST_F(RTMPPublisherTests, AReleasedPublisherReportsNothing) {
  toConnecting();
  server->acceptConnect();  // its delivery is on the queue when the owner lets go
  // No run() comes before this, so the delivery finds its publisher gone and must neither use it
  // nor call back.
  publisher.reset();
  run();
  queue.advance(30);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(server->cancelled);

  make(true);
  publisher->start();
  // The same for an attempt still opening, whose ten-second timer would fall due in the wait
  // below.
  publisher.reset();
  queue.advance(30);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace OutputKit
