/*
 * Drives the client with a scripted sender and a scheduler that the tests move forward, so batches
 * and pauses come out exact. Events enter a queue, except that breadcrumbs of an unsampled run
 * wait in a trail until trouble or an exception releases them. A flush sends the queue in batches
 * and removes what was delivered; the switch and the privacy signal empty both stores and raise a
 * generation number that makes a batch on its way stale. The fixture's `flush` also waits for the
 * sending, while the client's own returns with a batch still held in the sender.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"

namespace {

using StreamBase::Json;
using Telemetry::TelemetryEvent;
using Telemetry::TelemetryException;
using TelemetryTesting::breadcrumb;
using TelemetryTesting::ClientFixture;
using TelemetryTesting::ordinary;
using TelemetryTesting::trouble;

TelemetryException crash() {
  return TelemetryException(1, 11, Telemetry::ErrorCategory::badAccess, true,
                            {"QovVovividir+0x1a"});
}

// What arrives before the start is discarded, not saved for later. A client without a key cannot
// be switched on at all, not even by `setCollecting(true)`.
TEST(TelemetryClient, NothingIsKeptBeforeStartOrWithoutAKey) {
  ClientFixture client;
  client.telemetry.record(ordinary());
  client.telemetry.record(crash());
  client.telemetry.identify("user-1", "a@example.com");
  client.start();
  EXPECT_EQ(client.queuedNames(), std::vector<std::string>{});
  EXPECT_TRUE(client.telemetry.isCollecting());

  ClientFixture keyless;
  keyless.config.key.reset();
  keyless.start();
  keyless.telemetry.setCollecting(true);
  keyless.telemetry.record(ordinary());
  keyless.telemetry.record(trouble());
  keyless.telemetry.record(crash());
  EXPECT_FALSE(keyless.telemetry.isCollecting());
  EXPECT_TRUE(keyless.telemetry.snapshot().queue.empty());
  keyless.flush();
  EXPECT_TRUE(keyless.sender->bodies().empty());
}

TEST(TelemetryClient, ADeclinedUserStartsSwitchedOff) {
  ClientFixture client;
  ASSERT_TRUE(client.consent.setChoice(Telemetry::ReportsConsent::Choice::declined));
  client.start();
  client.telemetry.record(ordinary());
  EXPECT_FALSE(client.telemetry.isCollecting());
  // The stored choice decides how the run starts; the switch can still turn it on afterwards. The
  // event recorded while off does not come back, so one name is queued and not two.
  client.telemetry.setCollecting(true);
  client.telemetry.record(ordinary());
  EXPECT_EQ(client.queuedNames(), std::vector<std::string>{"app_launched"});
}

TEST(TelemetryClient, AFullQueueDropsTheOldestAndReportsTheCount) {
  ClientFixture client;
  client.start();
  // The first send fails, each later one succeeds.
  client.sender->script({false}, true);
  for (int index = 0; index < 501; ++index) client.telemetry.record(ordinary());
  auto snapshot = client.telemetry.snapshot();
  EXPECT_EQ(snapshot.queue.size(), 500u);
  EXPECT_EQ(snapshot.dropped, 1);
  // IDs count from 0. With 501 events and room for 500, the event with ID 0 is gone and ID 1
  // stands in front.
  EXPECT_EQ(snapshot.queue.front().id, 1u);

  client.flush();  // fails: everything stays
  ASSERT_EQ(client.sender->bodies().size(), 1u);
  EXPECT_EQ(client.telemetry.snapshot().queue.size(), 500u);
  // 15 seconds is the pause after a first failure; without this step the next flush would send
  // nothing.
  client.scheduler.advance(15);
  client.flush();  // five batches delivered
  const std::vector<Json> sent = client.sentEvents();
  // The sender keeps failed bodies too: 100 events from the failed batch and 500 from the five
  // delivered ones. The failure ended the first flush, so its other four batches were not tried.
  ASSERT_EQ(sent.size(), 600u);
  // The count rides on the first event of a batch and is cleared by a delivery, not by an attempt.
  // It is therefore sent at index 0, again at index 100 in the repeated batch, and no longer at
  // index 200.
  EXPECT_EQ(sent[0]["properties"]["dropped_events"], 1);
  EXPECT_FALSE(sent[1]["properties"].contains("dropped_events"));
  EXPECT_EQ(sent[100]["properties"]["dropped_events"], 1);  // the retried first batch
  EXPECT_FALSE(sent[200]["properties"].contains("dropped_events"));
  snapshot = client.telemetry.snapshot();
  EXPECT_EQ(snapshot.dropped, 0);
  EXPECT_TRUE(snapshot.queue.empty());
}

TEST(TelemetryClient, OnlyOrdinaryEventsAreLimitedPerRun) {
  ClientFixture client;
  // The yes lets `identify` queue its link, and the sampled run lets the breadcrumb pass the
  // trail. Without both, the last four names below could not all be in the queue.
  client.answerYes();
  client.start(/*sampled=*/true);
  for (int index = 0; index < 3000; ++index) client.telemetry.record(ordinary());
  const auto before = client.telemetry.snapshot();
  EXPECT_EQ(before.recorded, 3000);
  // All 3000 events were accepted, but the queue holds 500, so 2500 older ones were pushed out.
  EXPECT_EQ(before.dropped, 2500);
  client.telemetry.record(ordinary());
  client.telemetry.record(breadcrumb());
  client.telemetry.record(trouble());
  client.telemetry.record(crash());
  client.telemetry.identify("user-1", "");
  const auto after = client.telemetry.snapshot();
  EXPECT_EQ(after.recorded, 3000);
  // The ordinary event past the limit leaves no trace: it is neither queued nor counted as
  // dropped. The breadcrumb, the trouble, the exception and the link still enter the full queue
  // and push out one event each, hence 2500 + 4.
  EXPECT_EQ(after.dropped, 2504);
  std::vector<std::string> newest;
  for (std::size_t index = after.queue.size() - 4; index < after.queue.size(); ++index) {
    newest.push_back(after.queue[index].event);
  }
  EXPECT_EQ(newest, (std::vector<std::string>{"take", "go_live", "$exception", "$identify"}));
}

TEST(TelemetryClient, OneFlushSendsBatchesOfAHundredOldestFirst) {
  ClientFixture client;
  client.start();
  for (int index = 0; index < 250; ++index) {
    // The last digit of `index` travels as `destinations`, so the order can be checked across the
    // borders of the batches.
    client.telemetry.record(
        TelemetryEvent::goLive(TelemetryEvent::GoLiveOutcome::started, index % 2 == 0, index % 10));
  }
  client.flush();
  // One flush goes on until the queue is empty, with a smaller last batch.
  EXPECT_EQ(client.batchSizes(), (std::vector<std::size_t>{100, 100, 50}));
  const std::vector<Json> sent = client.sentEvents();
  for (std::size_t index = 0; index < sent.size(); ++index) {
    ASSERT_EQ(sent[index]["properties"]["destinations"], index % 10) << index;
  }
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
}

TEST(TelemetryClient, FailuresBackOffUntilOneDelivery) {
  ClientFixture client;
  client.start();
  client.sender->script({}, false);
  client.telemetry.record(ordinary());
  // The pause doubles from 15 seconds and is capped at 600, where doubling 480 would give 960. The
  // second 600 shows that it stays at the cap.
  const std::vector<double> pauses{15, 30, 60, 120, 240, 480, 600, 600};
  for (std::size_t failure = 0; failure < pauses.size(); ++failure) {
    client.flush();
    const auto snapshot = client.telemetry.snapshot();
    EXPECT_EQ(snapshot.failures, static_cast<std::int64_t>(failure + 1));
    ASSERT_TRUE(snapshot.retryInSeconds);
    EXPECT_DOUBLE_EQ(*snapshot.retryInSeconds, pauses[failure]);
    // No batch before the time is up.
    client.scheduler.advance(pauses[failure] - 0.5);
    client.flush();
    EXPECT_EQ(client.sender->bodies().size(), failure + 1);
    // This brings the clock exactly to the end of the pause, and the flush of the next round must
    // already send: the end itself is no longer part of the pause.
    client.scheduler.advance(0.5);
  }
  client.sender->script({}, true);
  client.flush();
  const auto snapshot = client.telemetry.snapshot();
  // A single delivery clears both the count and the pause, however many failures came before.
  EXPECT_EQ(snapshot.failures, 0);
  EXPECT_FALSE(snapshot.retryInSeconds);
  EXPECT_TRUE(snapshot.queue.empty());
  EXPECT_EQ(client.sender->bodies().size(), pauses.size() + 1);
}

TEST(TelemetryClient, SwitchingOffMidBatchEmptiesTheQueueForGood) {
  ClientFixture client;
  client.start();
  for (int index = 0; index < 150; ++index) client.telemetry.record(ordinary());
  // The hold must be set before the flush, and the switch thrown only once the sender is inside;
  // otherwise the queue could be emptied before a batch was taken. The fixture's `flush` would not
  // do here, as it would wait for the held send.
  client.sender->holdNext();
  client.telemetry.flush();
  client.sender->waitUntilHeld();
  client.telemetry.setCollecting(false);
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
  client.sender->release();
  client.telemetry.waitForSending();
  // The batch of 100 was already with the sender and cannot be called back. The other 50 events
  // were emptied out, so no second batch follows it.
  EXPECT_EQ(client.sender->bodies().size(), 1u);
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
  // Switched back on, the run goes on with what comes next.
  client.telemetry.setCollecting(true);
  client.telemetry.record(ordinary());
  client.flush();
  // The batch of one proves that neither the 50 events nor the first 100 came back with the
  // switch.
  EXPECT_EQ(client.batchSizes(), (std::vector<std::size_t>{100, 1}));
}

// Choosing "on" while already on (the terms card's switch) changes nothing: the batch on its
// way still takes its events out of the queue when it is delivered, so none goes out twice.
TEST(TelemetryClient, SwitchingOnWhileOnLetsTheDeliveredBatchLeave) {
  ClientFixture client;
  client.start();
  for (int index = 0; index < 3; ++index) client.telemetry.record(ordinary());
  client.sender->holdNext();
  client.telemetry.flush();
  client.sender->waitUntilHeld();
  // Read while the batch is held. If switching on raised the number, the delivered batch would
  // count as stale, its three events would stay in the queue, and the next flush would send them a
  // second time.
  const std::int64_t generation = client.telemetry.snapshot().generation;
  client.telemetry.setCollecting(true);
  client.telemetry.record(breadcrumb());  // kept in the trail
  client.telemetry.setCollecting(true);
  EXPECT_EQ(client.telemetry.snapshot().generation, generation);
  client.sender->release();
  client.telemetry.waitForSending();
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
  client.flush();
  // Three events from one batch: the second flush found nothing to send, and the breadcrumb is
  // still in the trail.
  EXPECT_EQ(client.sentEvents().size(), 3u);
  // Switching off empties the trail, and that does make a batch on its way stale.
  client.telemetry.setCollecting(false);
  EXPECT_EQ(client.telemetry.snapshot().generation, generation + 1);
}

TEST(TelemetryClient, IdentifyLinksTheAnonymousIDOnce) {
  ClientFixture client;
  client.answerYes();
  client.start();
  client.telemetry.record(ordinary());
  client.telemetry.identify("user-1", "");
  // The same user again adds nothing to the queue, not even with another e-mail.
  client.telemetry.identify("user-1", "later@example.com");
  client.telemetry.record(ordinary());
  const auto queue = client.telemetry.snapshot().queue;
  ASSERT_EQ(client.queuedNames(),
            (std::vector<std::string>{"app_launched", "$identify", "app_launched"}));
  const std::string anonymous = queue[0].distinctID;
  // An event keeps the ID and the flag it was recorded with, so identifying the user does not
  // rewrite what is already queued.
  EXPECT_FALSE(queue[0].identified);
  EXPECT_EQ(queue[1].distinctID, "user-1");
  EXPECT_TRUE(queue[1].identified);
  // The link goes out under the new ID and names the old one as a property; that is what ties the
  // two together.
  EXPECT_EQ(queue[1].properties,
            (Telemetry::TelemetryProperties{
                {"$anon_distinct_id", Telemetry::TelemetryValue::text(anonymous)}}));
  EXPECT_EQ(queue[2].distinctID, "user-1");
  client.flush();
  const std::vector<Json> sent = client.sentEvents();
  EXPECT_EQ(sent[0]["properties"]["$process_person_profile"], false);
  EXPECT_EQ(sent[1]["properties"]["$process_person_profile"], true);
  EXPECT_EQ(sent[2]["properties"]["$process_person_profile"], true);
}

TEST(TelemetryClient, IdentifyWhileOffWaitsForTheSwitch) {
  ClientFixture client;
  client.answerYes();
  client.start();
  client.telemetry.setCollecting(false);
  // The user is remembered while nothing is queued. Switching on then queues the link by itself,
  // without a second `identify`.
  client.telemetry.identify("user-2", "b@example.com");
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
  client.telemetry.setCollecting(true);
  const auto queue = client.telemetry.snapshot().queue;
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].event, "$identify");
  EXPECT_EQ(queue[0].properties.at("$set"),
            Telemetry::TelemetryValue::object(
                {{"email", Telemetry::TelemetryValue::text("b@example.com")}}));
}

// Anonymous events go while the user has not answered the reports question, but the link to
// the user, which carries the e-mail, waits for a yes.
TEST(TelemetryClient, TheEmailLeavesOnlyAfterTheUsersYes) {
  ClientFixture client;
  client.start();
  client.telemetry.identify("user-3", "c@example.com");
  client.telemetry.record(ordinary());
  // Turning the switch on is not the user's answer, so the link still has to wait.
  client.telemetry.setCollecting(true);
  client.flush();
  EXPECT_EQ(client.queuedNames(), std::vector<std::string>{});
  ASSERT_EQ(client.sender->bodies().size(), 1u);
  // The raw text is searched, so the address would be found wherever in the body it stood.
  for (const std::string& body : client.sender->bodies()) {
    EXPECT_EQ(body.find("c@example.com"), std::string::npos);
    EXPECT_EQ(body.find("$identify"), std::string::npos);
  }

  client.answerYes();
  client.telemetry.record(ordinary());
  const auto queue = client.telemetry.snapshot().queue;
  // `identify` was not called again: the client kept the user and put the link in front of the
  // next event.
  ASSERT_EQ(client.queuedNames(), (std::vector<std::string>{"$identify", "app_launched"}));
  EXPECT_EQ(queue[0].properties.at("$set"),
            Telemetry::TelemetryValue::object(
                {{"email", Telemetry::TelemetryValue::text("c@example.com")}}));
}

TEST(TelemetryClient, ResetForgetsTheUserButNotTheQueue) {
  ClientFixture client;
  client.answerYes();
  client.start();
  client.telemetry.record(ordinary());
  // Kept to show that a reset makes a new anonymous ID. Going back to the old one would tie the
  // next user to this one, since the link has already named it.
  const std::string firstAnonymous = client.telemetry.snapshot().queue[0].distinctID;
  client.telemetry.identify("user-1", "a@example.com");
  client.telemetry.record(ordinary());
  client.telemetry.record(breadcrumb());
  client.telemetry.reset();
  EXPECT_EQ(client.telemetry.snapshot().trailSteps, 0u);
  client.telemetry.record(ordinary());
  const auto queue = client.telemetry.snapshot().queue;
  // Two ordinary events with the link between them, then the one after the reset. The breadcrumb
  // was still in the trail, which the reset emptied, while the queued events keep the user's ID.
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue[2].distinctID, "user-1");
  EXPECT_NE(queue[3].distinctID, "user-1");
  EXPECT_NE(queue[3].distinctID, firstAnonymous);
  EXPECT_FALSE(queue[3].identified);
}

TEST(TelemetryClient, ThePrivacySignalDropsEverythingAndStopsRecording) {
  ClientFixture client;
  client.start();
  for (int index = 0; index < 30; ++index) client.telemetry.record(ordinary());
  client.telemetry.record(breadcrumb());
  const std::int64_t generation = client.telemetry.snapshot().generation;
  client.setSignal(true);
  client.telemetry.record(ordinary());
  auto snapshot = client.telemetry.snapshot();
  EXPECT_TRUE(snapshot.queue.empty());
  EXPECT_EQ(snapshot.trailSteps, 0u);
  // The queue and the trail are emptied as one step, so the number rises by one, not once for each
  // lost event.
  EXPECT_EQ(snapshot.generation, generation + 1);
  EXPECT_FALSE(client.telemetry.isCollecting());
  client.flush();
  EXPECT_TRUE(client.sender->bodies().empty());
  // Cleared, reporting resumes where it was.
  client.setSignal(false);
  EXPECT_TRUE(client.telemetry.isCollecting());
  // The signal is not the switch: once it is cleared, collecting goes on without `setCollecting`.
  // What was dropped stays dropped, so the queue holds this one event.
  client.telemetry.record(ordinary());
  EXPECT_EQ(client.telemetry.snapshot().queue.size(), 1u);
}

TEST(TelemetryClient, TroubleReleasesTheTrailJustAhead) {
  ClientFixture client;
  client.start(/*sampled=*/false);
  client.telemetry.record(TelemetryEvent::screen(TelemetryEvent::Screen::live));
  client.telemetry.record(ordinary());
  client.telemetry.record(breadcrumb());
  // The screen and the breadcrumb wait in the trail; the ordinary event goes straight into the
  // queue.
  EXPECT_EQ(client.queuedNames(), std::vector<std::string>{"app_launched"});
  client.telemetry.record(trouble());
  const auto queue = client.telemetry.snapshot().queue;
  // The released steps enter the queue at this moment, in their own order and just before the
  // trouble. `app_launched` therefore stays first, although the screen was recorded before it.
  ASSERT_EQ(client.queuedNames(),
            (std::vector<std::string>{"app_launched", "screen_viewed", "take", "go_live"}));
  // The mark tells a released step from one that was queued as it came; the trouble itself does
  // not carry it.
  EXPECT_EQ(queue[1].properties.at("trail"), Telemetry::TelemetryValue::text("flushed"));
  EXPECT_EQ(queue[2].properties.at("trail"), Telemetry::TelemetryValue::text("flushed"));
  EXPECT_FALSE(queue[3].properties.contains("trail"));
  // An exception releases the trail too.
  client.telemetry.record(breadcrumb());
  client.telemetry.record(crash());
  EXPECT_EQ(client.queuedNames().back(), "$exception");
  // Index 4 follows the four events above, so the new breadcrumb stands directly before the
  // exception.
  EXPECT_EQ(client.queuedNames()[4], "take");
}

TEST(TelemetryClient, ASampledRunSendsBreadcrumbsAsTheyCome) {
  ClientFixture client;
  // In a sampled run the breadcrumb is queued at once and never waits, so the trouble finds no
  // trail to release and the mark is missing.
  client.start(/*sampled=*/true);
  client.telemetry.record(breadcrumb());
  client.telemetry.record(trouble());
  EXPECT_EQ(client.queuedNames(), (std::vector<std::string>{"take", "go_live"}));
  EXPECT_FALSE(client.telemetry.snapshot().queue[0].properties.contains("trail"));
}

TEST(TelemetryClient, AutoFlushEveryThirtySecondsAndSoonAfterTwenty) {
  ClientFixture client;
  client.start(false, /*autoFlush=*/true);
  client.telemetry.record(ordinary());
  client.scheduler.advance(29.5);
  // Sending may still be going on when `advance` returns. Without this wait, an empty list could
  // just mean that the batch had not arrived yet.
  client.telemetry.waitForSending();
  EXPECT_TRUE(client.sender->bodies().empty());
  client.scheduler.advance(0.5);
  client.telemetry.waitForSending();
  EXPECT_EQ(client.batchSizes(), std::vector<std::size_t>{1});
  // The twentieth event waiting starts a flush at once.
  for (int index = 0; index < 19; ++index) client.telemetry.record(ordinary());
  client.telemetry.waitForSending();
  // Nineteen waiting events start nothing. The count covers events still in the queue: if the one
  // already delivered were included, the limit of twenty would have been reached here.
  EXPECT_EQ(client.batchSizes(), std::vector<std::size_t>{1});
  client.telemetry.record(ordinary());
  client.telemetry.waitForSending();
  EXPECT_EQ(client.batchSizes(), (std::vector<std::size_t>{1, 20}));
  // An exception does so at once as well.
  client.telemetry.record(crash());
  client.telemetry.waitForSending();
  EXPECT_EQ(client.batchSizes(), (std::vector<std::size_t>{1, 20, 1}));
  // The timer goes on repeating after flushes that were started early, so a single event still
  // leaves within the next 30 seconds.
  client.telemetry.record(ordinary());
  client.scheduler.advance(30);
  client.telemetry.waitForSending();
  EXPECT_EQ(client.batchSizes(), (std::vector<std::size_t>{1, 20, 1, 1}));
}

TEST(TelemetryClient, EventsCarryTheCommonProperties) {
  ClientFixture client;
  client.start();
  client.telemetry.record(
      TelemetryEvent::alarm(TelemetryEvent::AlarmKind::hot, TelemetryEvent::AlarmLevel::look));
  client.flush();
  const Json body = Json::parse(client.sender->bodies().at(0));
  EXPECT_EQ(body["api_key"], "phc_test");
  const Json& event = body["batch"][0];
  EXPECT_EQ(event["event"], "alarm_shown");
  EXPECT_EQ(event["timestamp"], "2025-03-09T14:05:07.123Z");
  // The event's own `kind` and `level` share one object with the common properties.
  const Json& properties = event["properties"];
  EXPECT_EQ(properties["$lib"], "tessary-mac");
  EXPECT_EQ(properties["$lib_version"], "1.4");
  EXPECT_EQ(properties["$app_version"], "1.4");
  EXPECT_EQ(properties["$app_build"], "27");
  EXPECT_EQ(properties["$os"], "Linux");
  // The value depends on the machine, so only its type is checked.
  EXPECT_TRUE(properties["$os_version"].is_string());
  EXPECT_EQ(properties["$geoip_disable"], true);
  // The ID belongs to the run: the event carries the text form of the bytes that the snapshot
  // holds.
  EXPECT_EQ(properties["$session_id"], Telemetry::uuidText(client.telemetry.snapshot().session));
  EXPECT_EQ(properties["kind"], "hot");
  EXPECT_EQ(properties["level"], "look");
}

TEST(TelemetryClient, TheSessionIDIsAVersionSevenUUIDOfTheStartTime) {
  ClientFixture client;
  client.start();
  const Telemetry::Uuid session = client.telemetry.snapshot().session;
  // A version 7 UUID begins with the Unix time in milliseconds, 48 bits with the highest byte
  // first. Shifting the six bytes in one after another gives 1741529107123, which is 14:05:07.123
  // UTC on 9 March 2025.
  std::uint64_t stamp = 0;
  for (int index = 0; index < 6; ++index)
    stamp = (stamp << 8) | session[static_cast<std::size_t>(index)];
  EXPECT_EQ(stamp, 1741529107123u);
  // The upper four bits of byte 6 hold the version. The top two bits of byte 8 hold the variant,
  // binary 10, so the shifted value is 2.
  EXPECT_EQ(session[6] >> 4, 7);
  EXPECT_EQ(session[8] >> 6, 2);
  // The time is the same in both calls, so the difference must come from the bits after it.
  EXPECT_NE(Telemetry::uuidV7(client.wall), Telemetry::uuidV7(client.wall));
  const std::string text = Telemetry::uuidText(session);
  EXPECT_EQ(text.size(), 36u);
  // The twelve hex digits of the time, split into eight and four, with two hyphens make 14
  // characters; the next one is the version digit.
  EXPECT_EQ(text.substr(0, 14), "01957b39-4ab3-");
  EXPECT_EQ(text[14], '7');
}

}  // namespace
