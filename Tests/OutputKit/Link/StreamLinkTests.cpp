#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Link/ScriptedLinkPublisher.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/LiveDestinations.h"
#include "OutputKit/Stream/StreamLink.h"
#include "Platform/Dispatch/ManualMainQueue.h"

namespace OutputKit {
namespace {

using End = RTMPPublisher::End;
using Reason = End::Reason;
using Kind = RTMPMessage::Kind;
using Record = StreamLink::Record;
using Platform::MediaTime;

const std::string waiting = StreamLink::waitingSentence;

StreamService twoAddresses() {
  return StreamService("main", "Main", "rtmp://primary.example.org/live",
                       "rtmp://backup.example.org/live", false);
}
StreamService oneAddress() {
  return StreamService("main", "Main", "rtmp://primary.example.org/live", std::nullopt, false);
}

// A link on the test's manual clock with scripted attempts and a scripted network path.
class StreamLinkTests : public ::testing::Test {
 public:
  StreamLinkTests() { make(twoAddresses()); }
  ~StreamLinkTests() override {
    link.reset();
    queue.runUntilIdle();
  }

  void make(StreamService service, StreamKeys keys = StreamKeys::memory({{"main", "the key"}}),
            StreamLink::Settings settings = {}) {
    link.reset();
    queue.runUntilIdle();
    StreamLink::Hooks hooks{[this] { return epoch; },
                            [this] {
                              return StreamConfiguration{avcC, StreamBase::CanvasSize(1280, 720)};
                            },
                            [this] { return bitRate; }, [this] { ++keyframeRequests; },
                            [this](const Record& record) { records.push_back(record); }};
    link = std::make_unique<StreamLink>(
        std::move(service), std::move(keys), std::move(hooks), settings,
        StreamLink::Wiring{&queue, attempts.publishers(), path.monitors()});
  }

  void start() {
    link->start();
    queue.runUntilIdle();
  }
  void publish() {
    attempts.last().publish();
    queue.runUntilIdle();
  }
  void end(End ending) {
    attempts.last().end(ending);
    queue.runUntilIdle();
  }
  DestinationStatus row() const { return link->published(); }
  std::vector<std::string> events() const {
    std::vector<std::string> texts;
    for (const Record& record : records) texts.push_back(record.event);
    return texts;
  }

  StreamPacket packet(bool video, double seconds, bool keyframe = false,
                      std::size_t size = 10) const {
    return {video ? StreamPacket::Kind::video(keyframe) : StreamPacket::Kind::audio(),
            shareBytes(Bytes(size, 0x42)), zero.advanced(seconds)};
  }
  void offer(const StreamPacket& given, SharedBytes configuration = nullptr) {
    link->offer(given, std::move(configuration));
    queue.runUntilIdle();
  }
  std::vector<std::uint32_t> timestamps() {
    std::vector<std::uint32_t> found;
    for (const auto& sent : attempts.last().sent) found.push_back(sent.timestamp);
    return found;
  }

  Platform::ManualMainQueue queue{
      MediaTime::make(1'000'000'000'000, MediaTime::nanosecondTimescale)};
  ScriptedAttempts attempts;
  ScriptedPath path;
  std::vector<Record> records;
  const MediaTime zero = MediaTime::make(500'000'000'000, MediaTime::nanosecondTimescale);
  std::optional<MediaTime> epoch = zero;
  int keyframeRequests = 0;
  std::int64_t bitRate = 6'000'000;
  SharedBytes avcC = shareBytes({0x01, 0x64, 0x00, 0x1F});
  std::unique_ptr<StreamLink> link;
};

TEST_F(StreamLinkTests, StartingConnectsToThePrimaryWithTheKeyAndTheSizesDescription) {
  start();
  ASSERT_EQ(attempts.count(), 1u);
  const PublisherRequest& request = attempts.last().request;
  EXPECT_EQ(request.address.host, "primary.example.org");
  EXPECT_EQ(request.key, "the key");
  EXPECT_EQ(request.description, (RTMPDescription{1280, 720, 6'000'000, 128'000, true}));
  EXPECT_TRUE(attempts.last().started);
  EXPECT_EQ(row().state, OutputState::starting());
  EXPECT_TRUE(LiveDestinations::contains("main"));
  EXPECT_EQ(path.started, 1);
  publish();
  EXPECT_EQ(row().state, OutputState::running());
  EXPECT_EQ(keyframeRequests, 1);
  EXPECT_EQ(records, (std::vector<Record>{{"stream connected", "Main", false, {}, {}}}));
  // A second start while running does nothing.
  start();
  EXPECT_EQ(attempts.count(), 1u);
}

TEST_F(StreamLinkTests, NoKeyOrNoUsableAddressFailsAtOnce) {
  const struct {
    StreamService service;
    StreamKeys keys;
    std::string sentence;
  } cases[] = {
      {oneAddress(), StreamKeys::memory({}), "Paste the stream key for Main."},
      {oneAddress(), StreamKeys::memory({{"main", ""}}), "Paste the stream key for Main."},
      {StreamService("main", "Main", "https://x.example.org/live", std::nullopt, false),
       StreamKeys::memory({{"main", "k"}}),
       "The server address for Main should look like rtmps://a.rtmps.youtube.com/live2"},
  };
  for (const auto& given : cases) {
    records.clear();
    make(given.service, given.keys);
    start();
    EXPECT_EQ(attempts.count(), 0u);
    EXPECT_EQ(row().state, OutputState::failed(given.sentence));
    EXPECT_EQ(row().sentence, given.sentence);
    EXPECT_EQ(records,
              (std::vector<Record>{{"stream did not start", "Main", {}, {}, given.sentence}}));
    EXPECT_FALSE(LiveDestinations::contains("main"));
    EXPECT_EQ(path.cancelled, path.started);
  }
}

TEST_F(StreamLinkTests, RetriesWaitLongerEachTimeUpToFifteenSecondsTimesTheScale) {
  for (const double scale : {1.0, 0.01}) {
    make(twoAddresses(), StreamKeys::memory({{"main", "the key"}}), {true, scale, true});
    records.clear();
    const std::size_t first = attempts.count();
    start();
    const double delays[] = {1, 2, 4, 8, 15, 15};
    for (int n = 0; n < 6; ++n) {
      end(End::of(n % 2 == 0 ? Reason::unreachable : Reason::noAnswer));
      EXPECT_EQ(row().state, OutputState::starting());
      EXPECT_EQ(row().sentence, waiting);
      EXPECT_EQ(records.back(), (Record{"waiting for the internet", "Main", (n + 1) % 2 == 1, n + 1,
                                        std::nullopt}));
      const std::size_t before = attempts.count();
      queue.advance(delays[n] * scale * 0.999);
      EXPECT_EQ(attempts.count(), before) << n;
      queue.advance(delays[n] * scale * 0.002);
      ASSERT_EQ(attempts.count(), before + 1) << n;
      // The addresses take turns.
      EXPECT_EQ(attempts.last().request.address.host,
                n % 2 == 0 ? "backup.example.org" : "primary.example.org");
    }
    EXPECT_EQ(attempts.count() - first, 7u);
  }
}

TEST_F(StreamLinkTests, ARefusedCertificateIsToldWithItsReasonAndRetriedAsUnreachable) {
  const std::string refusal = "The server's certificate was not accepted: it is self-signed";
  const std::string said = refusal + ". Still trying. Your recording is running.";
  start();
  end(End::refusedCertificate(refusal));
  EXPECT_EQ(row().state, OutputState::starting());
  EXPECT_EQ(row().sentence, said);
  EXPECT_EQ(records.back(), (Record{"certificate not accepted", "Main", true, 1, said}));
  // Retried as an unreachable server is: the other address, after the first delay.
  queue.advance(0.999);
  EXPECT_EQ(attempts.count(), 1u);
  queue.advance(0.002);
  ASSERT_EQ(attempts.count(), 2u);
  EXPECT_EQ(attempts.last().request.address.host, "backup.example.org");
  // After a publish, the same, while reconnecting.
  publish();
  end(End::dropped(false));
  queue.advance(1);
  end(End::refusedCertificate(refusal));
  EXPECT_EQ(row().state, OutputState::reconnecting(2));
  EXPECT_EQ(row().sentence, said);
  EXPECT_EQ(records.back(), (Record{"certificate not accepted", "Main", false, 2, said}));
}

TEST_F(StreamLinkTests, ALostConnectionRetriesTheSameAddressAndCountsAReconnect) {
  start();
  end(End::of(Reason::unreachable));
  queue.advance(1);
  publish();  // on the backup
  EXPECT_TRUE(row().onBackup);
  for (const bool byServer : {false, true}) {
    records.clear();
    end(End::dropped(byServer));
    EXPECT_EQ(row().state, OutputState::reconnecting(1));
    EXPECT_EQ(row().sentence, std::nullopt);
    EXPECT_EQ(records, (std::vector<Record>{
                           {byServer ? "connection closed by the server" : "connection lost",
                            "Main",
                            true,
                            {},
                            {}},
                           {"reconnecting", "Main", true, 1, {}}}));
    queue.advance(1);
    EXPECT_EQ(attempts.last().request.address.host, "backup.example.org");
    publish();
    EXPECT_EQ(records.back(), (Record{"stream reconnected", "Main", true, {}, {}}));
  }
  EXPECT_EQ(row().reconnects, 2);
  EXPECT_EQ(row().state, OutputState::running());
}

TEST_F(StreamLinkTests, AStaleRetryDoesNothing) {
  start();
  publish();
  end(End::dropped(false));  // a retry in 1 s
  path.set(false);
  queue.runUntilIdle();
  path.set(true);  // the network is back: connect at once
  queue.runUntilIdle();
  ASSERT_EQ(attempts.count(), 2u);
  publish();
  queue.advance(20);
  EXPECT_EQ(attempts.count(), 2u);
  EXPECT_EQ(row().state, OutputState::running());
}

TEST_F(StreamLinkTests, TheNetworkComingBackConnectsAtOnceOnlyAfterItWasKnownOffline) {
  start();
  end(End::of(Reason::unreachable));
  path.set(true);  // known online: nothing
  queue.runUntilIdle();
  EXPECT_EQ(attempts.count(), 1u);
  path.set(false);
  path.set(true);
  queue.runUntilIdle();
  EXPECT_EQ(attempts.count(), 2u);
  // The delayed retry finds a publisher there.
  queue.advance(1);
  EXPECT_EQ(attempts.count(), 2u);
}

TEST_F(StreamLinkTests, ServerRefusalsBeforePublishingTryTheOtherAddressAtOnceThenFail) {
  start();
  end(End::of(Reason::serverRefused));
  ASSERT_EQ(attempts.count(), 2u);
  EXPECT_EQ(attempts.last().request.address.host, "backup.example.org");
  end(End::of(Reason::serverRefused));
  const std::string refused = "Main refused the connection. Check the server address.";
  EXPECT_EQ(row().state, OutputState::failed(refused));
  EXPECT_EQ(records, (std::vector<Record>{{"stream did not start", "Main", {}, {}, refused}}));
  EXPECT_FALSE(LiveDestinations::contains("main"));
  queue.advance(60);
  EXPECT_EQ(attempts.count(), 2u);

  make(oneAddress());
  start();
  end(End::of(Reason::serverRefused));
  EXPECT_EQ(row().state, OutputState::failed(refused));
  EXPECT_EQ(attempts.count(), 3u);
}

TEST_F(StreamLinkTests, AKeyRefusedBeforePublishingFailsWithoutTryingTheBackup) {
  start();
  end(End::of(Reason::keyRefused));
  const std::string refused =
      "Main did not accept the stream key. Copy the key again and replace it.";
  EXPECT_EQ(row().state, OutputState::failed(refused));
  EXPECT_EQ(row().sentence, refused);
  queue.advance(60);
  EXPECT_EQ(attempts.count(), 1u);
  // A new start begins again from the primary.
  start();
  EXPECT_EQ(attempts.count(), 2u);
  EXPECT_EQ(row().state, OutputState::starting());
  EXPECT_EQ(row().sentence, std::nullopt);
}

TEST_F(StreamLinkTests, RefusalsAfterAPublishEndTheStreamOnlyAfterThreeAndAMinute) {
  for (const double scale : {1.0, 0.5}) {
    make(twoAddresses(), StreamKeys::memory({{"main", "the key"}}), {true, scale, true});
    start();
    publish();
    records.clear();
    const MediaTime first = queue.now();
    for (int n = 1; n <= 2; ++n) {
      end(End::of(n == 1 ? Reason::keyRefused : Reason::serverRefused));
      EXPECT_EQ(row().state, OutputState::reconnecting(n));
      EXPECT_EQ(records[records.size() - 2],
                (Record{"refused by the server", "Main", n == 2, n, std::nullopt}));
      queue.advance(StreamPlan::retryDelay(n) * scale);
    }
    // A third refusal before the minute is up is retried as well.
    end(End::of(Reason::keyRefused));
    EXPECT_EQ(row().state, OutputState::reconnecting(3));
    queue.advance(60 * scale - queue.now().seconds(first) + 0.001);
    end(End::of(Reason::keyRefused));
    const std::string ended =
        "Main has stopped showing your stream. Start a new one. Your recording is safe.";
    EXPECT_EQ(row().state, OutputState::endedByPlatform());
    EXPECT_EQ(row().sentence, ended);
    EXPECT_EQ(records.back(), (Record{"stream ended by the platform", "Main", {}, {}, ended}));
    EXPECT_FALSE(LiveDestinations::contains("main"));
  }
}

TEST_F(StreamLinkTests, TwoRefusalsNeverEndTheStreamHoweverFarApart) {
  start();
  publish();
  end(End::of(Reason::keyRefused));
  queue.advance(90);
  end(End::of(Reason::keyRefused));
  EXPECT_EQ(row().state, OutputState::reconnecting(2));
  queue.advance(2);
  // The third, long after the first, ends it.
  end(End::of(Reason::keyRefused));
  EXPECT_EQ(row().state, OutputState::endedByPlatform());
}

TEST_F(StreamLinkTests, APublishClearsTheRefusalsSoTheyNeverAddUp) {
  start();
  publish();
  for (int round = 0; round < 4; ++round) {
    end(End::of(Reason::keyRefused));
    queue.advance(1);
    end(End::of(Reason::keyRefused));
    queue.advance(2);
    queue.advance(40);
    publish();
  }
  EXPECT_EQ(row().state, OutputState::running());
}

TEST_F(StreamLinkTests, AnUnpublishedStreamEndsAtOnceAndIsNotTriedAgain) {
  start();
  publish();
  end(End::of(Reason::unpublished));
  EXPECT_EQ(row().state, OutputState::endedByPlatform());
  queue.advance(60);
  EXPECT_EQ(attempts.count(), 1u);
  // Stopping keeps the ended state and its sentence, and records nothing.
  records.clear();
  link->stop();
  queue.runUntilIdle();
  EXPECT_EQ(row().state, OutputState::endedByPlatform());
  EXPECT_TRUE(row().sentence.has_value());
  EXPECT_TRUE(records.empty());
}

TEST_F(StreamLinkTests, StoppingAnActiveLinkMakesItIdleAndClosesItsConnection) {
  start();
  publish();
  end(End::dropped(false));
  queue.advance(1);
  bool completed = false;
  records.clear();
  link->stop([&] { completed = true; });
  queue.runUntilIdle();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(attempts.last().closed);
  EXPECT_EQ(row().state, OutputState::idle());
  EXPECT_EQ(row().sentence, std::nullopt);
  EXPECT_EQ(events(), std::vector<std::string>{"stream stopped"});
  EXPECT_FALSE(LiveDestinations::contains("main"));
  EXPECT_EQ(path.cancelled, 1);
  // Events of the closed attempt and later retries do nothing.
  attempts.last().publish();
  queue.advance(30);
  EXPECT_EQ(row().state, OutputState::idle());
  EXPECT_EQ(attempts.count(), 2u);
}

TEST_F(StreamLinkTests, TimestampsCountFromTheTimeZeroWithCarryOn) {
  start();
  publish();
  offer(packet(true, 12.4, true), avcC);
  offer(packet(false, 12.4625));  // 12,462.5 ms: halves round away from zero
  offer(packet(true, 12.4334));
  const auto& sent = attempts.last().sent;
  ASSERT_EQ(sent.size(), 5u);
  // The picture configuration before the first picture, the sound configuration before the
  // first sound.
  EXPECT_EQ(sent[0].body, FLVBody::videoConfiguration(*avcC));
  EXPECT_EQ(sent[0].kind, Kind::video);
  EXPECT_EQ(sent[1].body, FLVBody::video(Bytes(10, 0x42), true));
  EXPECT_EQ(sent[2].body, FLVBody::audioConfiguration(StreamConfiguration::audio));
  EXPECT_EQ(sent[2].kind, Kind::audio);
  EXPECT_EQ(sent[3].body, FLVBody::audio(Bytes(10, 0x42)));
  EXPECT_EQ(sent[4].body, FLVBody::video(Bytes(10, 0x42), false));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{12400, 12400, 12463, 12463, 12433}));
  // After a reconnect the count goes on; the configurations go out again.
  end(End::dropped(false));
  queue.advance(1);
  publish();
  offer(packet(true, 20.0006, true), avcC);
  offer(packet(false, 20.01));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{20001, 20001, 20010, 20010}));
}

TEST_F(StreamLinkTests, WithoutCarryOnEachConnectionStartsAtOneSecond) {
  make(twoAddresses(), StreamKeys::memory({{"main", "the key"}}), {true, 1, false});
  start();
  publish();
  offer(packet(true, 30, true), avcC);
  offer(packet(true, 30.5));
  // A picture out of order, earlier than the connection's start, is sent at 0.
  offer(packet(true, 28.9));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{1000, 1000, 1500, 0}));
  end(End::dropped(false));
  queue.advance(1);
  publish();
  offer(packet(true, 40, true), avcC);
  offer(packet(false, 40.01));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{1000, 1000, 1010, 1010}));
  // A first picture under a second keeps its own time.
  make(twoAddresses(), StreamKeys::memory({{"main", "the key"}}), {true, 1, false});
  start();
  publish();
  offer(packet(true, 0.4, true), avcC);
  offer(packet(false, 1.4));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{400, 400, 1400, 1400}));
}

TEST_F(StreamLinkTests, PacketsWithoutATimeZeroOrAConnectionOrFromBeforeTheZeroAreDropped) {
  start();
  offer(packet(true, 1, true), avcC);  // not publishing yet
  publish();
  epoch.reset();
  offer(packet(true, 1, true), avcC);
  epoch = zero;
  offer(packet(true, -0.0004, true), avcC);  // rounds to 0: sent
  offer(packet(true, -0.5, true), avcC);
  offer(packet(false, -2));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{0, 0}));
  EXPECT_EQ(row().droppedPictures, 0);
}

// A server such as nginx takes its time zero from a connection's first message and moves what
// is stamped before it up to that zero: sound from before the first picture, sent after it,
// would put all later sound late against the pictures.
TEST_F(StreamLinkTests, AConnectionBeginsWithItsFirstPictureAndNoSoundFromBeforeIt) {
  start();
  publish();
  offer(packet(false, 5.0));  // no picture yet
  offer(packet(true, 5.1, true), avcC);
  offer(packet(false, 5.02));  // from before the first picture, come later
  offer(packet(false, 5.1));
  offer(packet(false, 5.121));
  const auto& sent = attempts.last().sent;
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].kind, Kind::video);
  EXPECT_EQ(sent[2].body, FLVBody::audioConfiguration(StreamConfiguration::audio));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{5100, 5100, 5100, 5100, 5121}));
  // Every connection begins so again.
  end(End::dropped(false));
  queue.advance(1);
  publish();
  offer(packet(false, 9.0));
  offer(packet(true, 9.05, true), avcC);
  offer(packet(false, 9.03));
  offer(packet(false, 9.06));
  EXPECT_EQ(timestamps(), (std::vector<std::uint32_t>{9050, 9050, 9060, 9060}));
}

// Sound is encoded far faster than pictures, so a program handed over faster than it plays, or a
// picture encoder slow to start, brings a connection its sound ahead of its first picture. That
// sound waits for the picture rather than being lost: a publication of pictures alone is
// recorded without a sound track. What waits is bounded to its newest ten seconds.
TEST_F(StreamLinkTests, SoundThatComesAheadOfTheFirstPictureWaitsForIt) {
  start();
  publish();
  offer(packet(false, 4.9));  // timed before the picture: left out when it comes
  for (const double at : {5.1, 5.6, 6.1}) offer(packet(false, at));
  EXPECT_TRUE(attempts.last().sent.empty());
  offer(packet(true, 5.0));  // a picture before the key frame: skipped, no first picture
  EXPECT_TRUE(attempts.last().sent.empty());
  offer(packet(true, 5.1, true), avcC);
  offer(packet(false, 6.6));
  offer(packet(true, 5.133));
  const auto& sent = attempts.last().sent;
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[0].body, FLVBody::videoConfiguration(*avcC));
  EXPECT_EQ(sent[1].body, FLVBody::video(Bytes(10, 0x42), true));
  EXPECT_EQ(sent[2].body, FLVBody::audioConfiguration(StreamConfiguration::audio));
  for (std::size_t n = 3; n < 7; ++n) {
    EXPECT_EQ(sent[n].kind, Kind::audio);
    EXPECT_EQ(sent[n].body, FLVBody::audio(Bytes(10, 0x42)));
  }
  EXPECT_EQ(sent[7].kind, Kind::video);
  EXPECT_EQ(timestamps(),
            (std::vector<std::uint32_t>{5100, 5100, 5100, 5100, 5600, 6100, 6600, 5133}));

  // Each connection waits afresh; of thirteen seconds of sound ahead, the oldest three go.
  end(End::dropped(false));
  queue.advance(1);
  publish();
  for (int second = 20; second <= 32; ++second) offer(packet(false, second));
  offer(packet(true, 20, true), avcC);
  std::vector<std::uint32_t> expected{20000, 20000, 22000};
  for (std::uint32_t ms = 22000; ms <= 32000; ms += 1000) expected.push_back(ms);
  EXPECT_EQ(timestamps(), expected);
}

TEST_F(StreamLinkTests, PicturesWaitForAKeyFrameAndItsConfiguration) {
  start();
  publish();
  EXPECT_EQ(keyframeRequests, 1);
  offer(packet(true, 1));
  offer(packet(true, 1.1));
  EXPECT_EQ(row().droppedPictures, 2);
  EXPECT_TRUE(attempts.last().sent.empty());
  // A key frame without a configuration goes nowhere, and is not counted.
  offer(packet(true, 1.2, true));
  offer(packet(true, 1.3));
  EXPECT_TRUE(attempts.last().sent.empty());
  EXPECT_EQ(row().droppedPictures, 2);
  offer(packet(true, 1.4, true), avcC);
  EXPECT_EQ(attempts.last().sent.size(), 2u);
  // The same configuration again is not sent again; a new one is.
  offer(packet(true, 1.5, true), avcC);
  offer(packet(true, 1.6, true), shareBytes({0x01, 0x4D}));
  EXPECT_EQ(attempts.last().sent.size(), 5u);
  EXPECT_EQ(attempts.last().sent[3].body, FLVBody::videoConfiguration(Bytes{0x01, 0x4D}));
  EXPECT_EQ(keyframeRequests, 1);
}

TEST_F(StreamLinkTests, ASlowConnectionShedsPicturesToTheNextKeyFrameWithOneRequest) {
  start();
  publish();
  offer(packet(true, 1, true), avcC);
  // Half a second of 6 Mb/s and the sound: 383,000 bytes.
  attempts.last().waiting = 383'000;
  offer(packet(true, 1.1));
  EXPECT_EQ(row().droppedPictures, 0);
  attempts.last().waiting = 383'001;
  offer(packet(true, 1.2));
  offer(packet(true, 1.3, true));  // a key frame while still behind: dropped
  offer(packet(false, 1.3));       // sound is never shed
  EXPECT_EQ(row().droppedPictures, 2);
  EXPECT_EQ(keyframeRequests, 1);
  attempts.last().waiting = 1000;
  offer(packet(true, 1.4));
  offer(packet(true, 1.5));
  EXPECT_EQ(row().droppedPictures, 4);
  EXPECT_EQ(keyframeRequests, 2);
  offer(packet(true, 1.6, true));
  offer(packet(true, 1.7));
  EXPECT_EQ(row().droppedPictures, 4);
  const auto& sent = attempts.last().sent;
  // Both configurations, four pictures and one sound.
  EXPECT_EQ(sent.size(), 7u);
  EXPECT_EQ(sent.back().timestamp, 1700u);
  // A link that is not real-time never sheds.
  make(twoAddresses(), StreamKeys::memory({{"main", "the key"}}), {false, 1, true});
  start();
  publish();
  offer(packet(true, 1, true), avcC);
  attempts.last().waiting = 10'000'000;
  offer(packet(true, 1.1));
  EXPECT_EQ(row().droppedPictures, 0);
}

TEST_F(StreamLinkTests, APictureTooLongForOneMessageIsDroppedAndAKeyFrameAskedFor) {
  start();
  publish();
  offer(packet(true, 1, true), avcC);
  const int asked = keyframeRequests;
  offer(packet(true, 1.1, false, StreamLink::longestBody - 4));
  EXPECT_EQ(row().droppedPictures, 1);
  EXPECT_EQ(keyframeRequests, asked + 1);
  offer(packet(true, 1.2));
  EXPECT_EQ(row().droppedPictures, 2);
  offer(packet(true, 1.3, true, StreamLink::longestBody - 5));
  EXPECT_EQ(row().droppedPictures, 2);
  EXPECT_EQ(attempts.last().sent.back().body.size(), StreamLink::longestBody);
}

TEST_F(StreamLinkTests, ATickMarksProgressAndCutsAConnectionThatStoppedTakingData) {
  start();
  publish();
  ScriptedAttempt& attempt = attempts.last();
  attempt.handed = 20'000;
  attempt.waiting = 3'000;
  link->tick();
  queue.runUntilIdle();
  EXPECT_EQ(row().sentLastSecond, 17'000);
  EXPECT_EQ(row().waitingBytes, 3'000);
  // 16,000 bytes or less leave the mark where it was: the next tick counts them again.
  attempt.handed = 36'000;
  attempt.waiting = 3'000;
  queue.advance(1);
  link->tick();
  queue.runUntilIdle();
  EXPECT_EQ(row().sentLastSecond, 16'000);
  for (int second = 2; second <= 4; ++second) {
    queue.advance(1);
    link->tick();
    queue.runUntilIdle();
    EXPECT_FALSE(attempt.cut) << second;
  }
  // Just over 4 s since the mark with data waiting: cut, and reconnected as a lost connection.
  queue.advance(0.01);
  link->tick();
  queue.runUntilIdle();
  EXPECT_TRUE(attempt.cut);
  EXPECT_EQ(events()[events().size() - 3], "connection stopped taking data");
  EXPECT_EQ(records[records.size() - 2], (Record{"connection lost", "Main", false, {}, {}}));
  EXPECT_EQ(row().state, OutputState::reconnecting(1));
  // Without a connection the row shows nothing waiting and nothing sent.
  EXPECT_EQ(row().waitingBytes, 0);
  EXPECT_EQ(row().sentLastSecond, 0);
}

TEST_F(StreamLinkTests, NothingWaitingIsNoStall) {
  start();
  publish();
  queue.advance(10);
  link->tick();
  queue.runUntilIdle();
  EXPECT_FALSE(attempts.last().cut);
  EXPECT_EQ(row().state, OutputState::running());
}

TEST_F(StreamLinkTests, CutClosesTheConnectionAbruptlyAndTheLinkReconnects) {
  start();
  link->cut();  // still connecting: unreachable
  queue.runUntilIdle();
  EXPECT_EQ(records.back().event, "waiting for the internet");
  queue.advance(1);
  publish();
  link->cut();
  queue.runUntilIdle();
  EXPECT_EQ(records[records.size() - 2].event, "connection lost");
  EXPECT_EQ(row().reconnects, 1);
}

}  // namespace
}  // namespace OutputKit
