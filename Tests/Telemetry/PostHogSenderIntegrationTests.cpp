/*
 * Runs the sender against a local capture server, first by itself and then behind a whole client.
 * `send` reduces each outcome to a bool: true means that the batch is finished with, false that it
 * should be tried again. The session handed to the sender counts the requests it starts, so the
 * consent test can tell a request that was never made from one that was lost on the way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CaptureServer.h"
#include "ClientFixture.h"
#include "Telemetry/Sending/PostHogSender.h"

namespace {

using StreamBase::Json;
using Telemetry::PostHogSender;
using TelemetryTesting::CaptureServer;
using TelemetryTesting::ClientFixture;

TEST(PostHogSender, StatusesDecideDeliveredOrRetry) {
  CaptureServer capture;
  int status = 200;
  // The handler holds `status` by reference, so each pass of the loop changes the next answer
  // without a new route.
  capture.server.on("/batch/", [&status](const TestSupport::LocalWebServer::Request&) {
    // A 204 has no body.
    return TestSupport::LocalWebServer::Answer{
        status, status == 204 ? "" : "{}", "application/json", {}};
  });
  PostHogSender sender(capture.host(), capture.session);
  struct Case {
    int status;
    bool delivered;
  };
  // 400, 401 and 413 count as delivered: the same body would meet the same refusal again, and
  // keeping it would hold up the events behind it. 429 and the 5xx answers can pass with time, so
  // they ask for a retry.
  for (const Case& each : std::vector<Case>{{200, true},
                                            {204, true},
                                            {400, true},
                                            {401, true},
                                            {413, true},
                                            {429, false},
                                            {500, false},
                                            {502, false},
                                            {503, false}}) {
    status = each.status;
    EXPECT_EQ(sender.send(R"({"api_key":"k","batch":[]})"), each.delivered) << each.status;
  }
  const auto requests = capture.server.requests("/batch/");
  // Nine cases make nine requests: the sender does not repeat a failed one itself but leaves that
  // to its caller.
  ASSERT_EQ(requests.size(), 9u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, R"({"api_key":"k","batch":[]})");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
  EXPECT_EQ(requests[0].header("Cookie"), std::nullopt);
}

TEST(PostHogSender, NoAnswerIsARetry) {
  // The servers that answer are started before the one that goes, so that none of them can be
  // given the port it leaves.
  CaptureServer capture;
  CaptureServer other;
  std::string closedHost;
  {
    // The inner scope shuts this server down before its address is used, so nothing listens there
    // any more.
    CaptureServer gone;
    closedHost = gone.host();
  }
  EXPECT_FALSE(PostHogSender(closedHost, capture.session).send("{}"));

  // A certificate of another authority gets no answer either.
  EXPECT_FALSE(PostHogSender(other.host(), capture.session).send("{}"));
  // The connection fails while the certificate is checked, before a request is sent, so the other
  // server counts none.
  EXPECT_EQ(other.server.requestCount("/batch/"), 0);
}

TEST(PostHogSender, AnAnswerThatNeverComesTimesOut) {
  CaptureServer capture;
  // The default limit of 20 seconds is read from the built request instead of being waited for;
  // the sender below gets 1 second.
  EXPECT_EQ(PostHogSender(capture.host(), capture.session).request("{}").timeoutSeconds, 20);
  capture.server.hold("/batch/");
  PostHogSender sender(capture.host(), capture.session, /*timeoutSeconds=*/1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sender.send("{}"));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The lower bound proves that the sender waited and did not fail at once, with a tenth of a
  // second to spare for timing. The upper bound lies under the default of 20 seconds, so a limit
  // that was passed in but not used would show.
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 15);
}

TEST(PostHogSender, TheHostWithOrWithoutASlashPostsToBatch) {
  CaptureServer capture;
  capture.server.answer("/batch/", {200, "{}", "application/json", {}});
  EXPECT_TRUE(PostHogSender(capture.host(), capture.session).send("{}"));
  EXPECT_TRUE(PostHogSender(capture.host() + "/", capture.session).send("{}"));
  EXPECT_EQ(capture.server.requestCount("/batch/"), 2);
  EXPECT_EQ(PostHogSender::captureURL("https://a.example"), "https://a.example/batch/");
  EXPECT_EQ(PostHogSender::captureURL("https://a.example/"), "https://a.example/batch/");
  // `batch/` joins the path, not the end of the text, so port and query keep their places.
  EXPECT_EQ(PostHogSender::captureURL("https://a.example:8443/?x=1"),
            "https://a.example:8443/batch/?x=1");
}

TEST(PostHogSender, TheClientsBatchArrivesWhole) {
  CaptureServer capture;
  capture.server.answer("/batch/", {200, "{}", "application/json", {}});
  ClientFixture client;
  client.config.host = capture.host();
  client.startWith(std::make_shared<PostHogSender>(client.config.host, capture.session), false);
  client.telemetry.record(
      Telemetry::TelemetryEvent::take(Telemetry::TelemetryEvent::TakeStyle::take));
  // The end of a service goes into the queue but does not release the trail, so the take recorded
  // before it is not sent along.
  client.telemetry.record(Telemetry::TelemetryEvent::serviceEnded());
  client.flush();
  const auto requests = capture.server.requests("/batch/");
  ASSERT_EQ(requests.size(), 1u);
  const Json body = Json::parse(requests[0].body);
  EXPECT_EQ(body["api_key"], "phc_test");
  ASSERT_EQ(body["batch"].size(), 1u);  // the take stays in the unsampled trail
  const Json& event = body["batch"][0];
  EXPECT_EQ(event["event"], "service_ended");
  EXPECT_EQ(event["timestamp"], "2025-03-09T14:05:07.123Z");
  EXPECT_EQ(event["distinct_id"].get<std::string>().size(), 36u);
  EXPECT_EQ(event["properties"]["$process_person_profile"], false);
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
}

// Declined, the privacy signal, an inactive build and no start at all: events and exceptions
// recorded, a flush asked for and ten minutes of timers later, nothing went out.
TEST(PostHogSender, NothingLeavesWithoutConsent) {
  enum class Why { declined, signal, inactive, notStarted };
  // Each reason stops the client at another point: the stored choice, the outside signal, the
  // configuration or the missing start. Server and client are new in each pass, so no state
  // carries over.
  for (const Why why : {Why::declined, Why::signal, Why::inactive, Why::notStarted}) {
    CaptureServer capture;
    capture.server.answer("/batch/", {200, "{}", "application/json", {}});
    ClientFixture client;
    client.config.host = capture.host();
    if (why == Why::declined) {
      ASSERT_TRUE(client.consent.setChoice(Telemetry::ReportsConsent::Choice::declined));
    }
    if (why == Why::signal) client.setSignal(true);
    if (why == Why::inactive) client.config.enabled = false;
    if (why != Why::notStarted) {
      client.startWith(std::make_shared<PostHogSender>(client.config.host, capture.session));
    }
    // Sixty events, far more than the twenty waiting that set off a flush in a client that flushes
    // by itself.
    for (int index = 0; index < 30; ++index) {
      client.telemetry.record(Telemetry::TelemetryEvent::appLaunched());
      client.telemetry.record(
          Telemetry::TelemetryEvent::signIn(Telemetry::TelemetryEvent::SignInStep::failed));
    }
    client.telemetry.record(
        Telemetry::TelemetryException(1, 11, Telemetry::ErrorCategory::badAccess, true, {}));
    client.telemetry.identify("user-1", "a@example.com");
    client.flush();
    // 600 seconds cover twenty of the 30-second flush intervals. The wait after it lets a send
    // that did start finish before the counts are read.
    client.scheduler.advance(600);
    client.telemetry.waitForSending();
    EXPECT_EQ(capture.server.requestCount("/batch/"), 0) << static_cast<int>(why);
    // The server's count would miss a request that failed before it arrived; the session counts it
    // when it starts.
    EXPECT_EQ(capture.session->started(), 0) << static_cast<int>(why);
    EXPECT_TRUE(client.telemetry.snapshot().queue.empty()) << static_cast<int>(why);
  }
}

}  // namespace
