/*
 * Follows one real crash from a dying child process to a local capture server. The parent waits
 * for the probe to end, collects the record it left and turns the stored payload into an exception
 * event. The client has to be started and to hold its two trail events before the crash reports
 * are built, because building them already runs the callback that records the exception. One flush
 * then sends all three events as a single batch, which is checked field by field.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include "CaptureServer.h"
#include "ClientFixture.h"
#include "Platform/Crash/CrashDiagnostics.h"
#include "Support/ChildProcess.h"
#include "SupportKit/CrashReports.h"
#include "Telemetry/Crashes/MetricKitCrashes.h"
#include "Telemetry/Sending/PostHogSender.h"

namespace {

using StreamBase::Json;
using Telemetry::TelemetryEvent;

// Runs the probe to its death; gives how it ended.
int crashProbe(const std::filesystem::path& record) {
  const pid_t child = TestSupport::startChild({TESSARY_CRASH_PROBE, record.string()}, {});
  EXPECT_GT(child, 0);
  int status = 0;
  // A signal may interrupt the wait before the child has ended, so EINTR alone repeats the call.
  // Any other failure leaves `status` at 0, which the caller reads as an ordinary exit.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The probe dies; the next start collects its record, the crash reports keep the payload and
// pass it on as exceptions, and the analytics service receives the trail that led there, then
// the exception.
TEST(CrashToBatch, AProbesCrashReachesTheServerAfterItsTrail) {
  TelemetryTesting::CaptureServer capture;
  capture.server.answer("/batch/", {200, "{}", "application/json", {}});
  const auto record = capture.folder / "crash record";
  const int status = crashProbe(record);
  // The probe returns 2, 3 or 4 when it is called wrongly, cannot install its recorder or survives
  // the write, so an ordinary exit here means that the signal never came.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  TelemetryTesting::ClientFixture client;
  client.config.host = capture.host();
  client.startWith(std::make_shared<Telemetry::PostHogSender>(client.config.host, capture.session),
                   /*autoFlush=*/false);
  // These two wait in the trail, not in the queue. The exception releases them, which is why they
  // arrive marked `flushed`.
  client.telemetry.record(TelemetryEvent::screen(TelemetryEvent::Screen::live));
  client.telemetry.record(TelemetryEvent::take(TelemetryEvent::TakeStyle::cut));

  Platform::CrashDiagnostics diagnostics;
  diagnostics.collect(record);
  int received = 0;
  const SupportKit::CrashReports reports(
      capture.folder / "Crashes", 5,
      [&](const std::string& json) {
        ++received;
        for (const auto& exception : Telemetry::MetricKitCrashes::exceptions(json)) {
          client.telemetry.record(exception);
        }
      },
      diagnostics);
  EXPECT_EQ(received, 1);
  // Passing the payload on does not use up the stored copy.
  EXPECT_EQ(SupportKit::CrashReports::names(capture.folder / "Crashes").size(), 1u);

  client.flush();
  const auto requests = capture.server.requests("/batch/");
  ASSERT_EQ(requests.size(), 1u);
  const Json batch = Json::parse(requests[0].body)["batch"];
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[0]["event"], "screen_viewed");
  EXPECT_EQ(batch[0]["properties"]["trail"], "flushed");
  EXPECT_EQ(batch[1]["event"], "take");
  EXPECT_EQ(batch[1]["properties"]["trail"], "flushed");
  const Json& event = batch[2];
  EXPECT_EQ(event["event"], "$exception");
  EXPECT_EQ(event["properties"]["$exception_level"], "fatal");
  const Json& exception = event["properties"]["$exception_list"][0];
  EXPECT_EQ(exception["type"], "EXC_1/SIG11");
  EXPECT_EQ(exception["value"], "bad_access");
  EXPECT_EQ(exception["mechanism"]["handled"], false);
  const Json& frames = exception["stacktrace"]["frames"];
  ASSERT_FALSE(frames.empty());
  // A module name of 1 to 64 characters, `+0x`, then 1 to 16 lowercase hex digits, enough for a
  // 64-bit offset.
  const std::regex pattern(R"(^[A-Za-z0-9_.\-]{1,64}\+0x[0-9a-f]{1,16}$)");
  for (const Json& frame : frames) {
    const std::string function = frame["function"].get<std::string>();
    EXPECT_TRUE(function == "?" || std::regex_match(function, pattern)) << function;
    EXPECT_EQ(frame["lang"], "cpp");
  }
  // The failing write sits in a function kept out of line in the probe, so the first frame names
  // the probe itself and counts as the app's own.
  EXPECT_TRUE(frames[0]["function"].get<std::string>().starts_with("QovVovividir-crash-probe+0x"))
      << frames[0]["function"];
  EXPECT_EQ(frames[0]["in_app"], true);
  EXPECT_TRUE(client.telemetry.snapshot().queue.empty());
}

}  // namespace
