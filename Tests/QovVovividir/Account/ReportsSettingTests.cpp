/*
 * Checks how the stored answer, the build's telemetry config and the privacy signal together
 * decide whether reporting is on and whether the notice is due. Tests build a setting over the
 * fixture's shared consent, defaults and telemetry client, then read its two observable values.
 * Those that look at collecting or the event queue call `start` first and then `choose`, so the
 * effect is seen on a running client.
 */
#include "QovVovividir/Account/ReportsSetting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Observe/ReadScope.h"
#include "Telemetry/ClientFixture.h"

namespace {

using QovVovividir::ReportsSetting;
using Telemetry::ReportsConsent;

// The setting over a client of the test's own that sends to a scripted sender, with the
// consent in the test's defaults file.
struct ReportsSettingTest : ::testing::Test, TelemetryTesting::ClientFixture {
  Platform::CrashDiagnostics crashes;

  // The config is taken by value, so a table row can be passed and stays intact for its messages.
  // The consent, client and sender are the fixture's own, which lets a test read the result of
  // `choose` from them directly.
  std::unique_ptr<ReportsSetting> make(Telemetry::TelemetryConfig withConfig) {
    return std::make_unique<ReportsSetting>(
        consent, std::move(withConfig),
        ReportsSetting::Reporting{telemetry, sender, crashes, folder / "Crashes"});
  }
};

TEST_F(ReportsSettingTest, TheNoticeIsDueOnlyForABuildWithAnalyticsAndNoChoiceYet) {
  // Two separate ways for a build to have no analytics: the flag off, or the key missing. In both,
  // `on` stays true and only the notice is dropped.
  Telemetry::TelemetryConfig disabled = activeConfig();
  disabled.enabled = false;
  Telemetry::TelemetryConfig keyless = activeConfig();
  keyless.key.reset();
  const struct {
    const char* what;
    Telemetry::TelemetryConfig config;
    std::optional<SetupStore::Defaults::Value> choice;
    bool privacySignal;
    bool on;
    bool needsNotice;
  } cases[] = {
      {"first launch", activeConfig(), std::nullopt, false, true, true},
      {"analytics disabled", disabled, std::nullopt, false, true, false},
      {"no project key", keyless, std::nullopt, false, true, false},
      {"accepted before", activeConfig(), std::string("accepted"), false, true, false},
      {"declined before", activeConfig(), std::string("declined"), false, false, false},
      {"a choice of the wrong type", activeConfig(), std::int64_t{1}, false, true, true},
      {"an unknown choice", activeConfig(), std::string("maybe"), false, true, true},
      {"the privacy switch", activeConfig(), std::nullopt, true, false, false},
  };
  for (const auto& each : cases) {
    // Rows share one defaults file, so the choice is written for each, `nullopt` included, before
    // the setting is made. An integer 1 or the string "maybe" gives the same result as no choice:
    // on, with the notice due.
    ASSERT_TRUE(defaults->set("telemetry.choice", each.choice));
    setSignal(each.privacySignal);
    const auto setting = make(each.config);
    EXPECT_EQ(setting->on().get(), each.on) << each.what;
    EXPECT_EQ(setting->needsNotice().get(), each.needsNotice) << each.what;
  }
}

TEST_F(ReportsSettingTest, AnAnswerIsStoredAndSwitchesCollecting) {
  const struct {
    const char* what;
    bool privacySignal;
    bool answer;
    ReportsConsent::Choice stored;
    bool on;
  } cases[] = {
      {"yes", false, true, ReportsConsent::Choice::accepted, true},
      {"no", false, false, ReportsConsent::Choice::declined, false},
      {"yes under the privacy switch", true, true, ReportsConsent::Choice::accepted, false},
  };
  for (const auto& each : cases) {
    ASSERT_TRUE(defaults->set("telemetry.choice", std::nullopt));
    setSignal(each.privacySignal);
    const auto setting = make(activeConfig());
    setting->start();
    const bool before = setting->on().get();
    // Worked through: "yes" starts on and stays on, so 0 calls; "no" goes from on to off, so 1;
    // "yes" under the privacy switch is stored as accepted but stays off, so 0.
    int told = 0;
    // The scope notes what is read before `close`, so the discarded read below is what ties the
    // callback to `on`. Notifications come through the scheduler, which is why it is run before
    // `told` is checked.
    Platform::ReadScope scope(scheduler, [&] { ++told; });
    (void)setting->on().get();
    const Platform::Observation watch = scope.close();
    setting->choose(each.answer);
    scheduler.runUntilIdle();
    EXPECT_EQ(consent.choice(), each.stored) << each.what;
    EXPECT_EQ(setting->on().get(), each.on) << each.what;
    EXPECT_FALSE(setting->needsNotice().get()) << each.what;
    EXPECT_EQ(telemetry.isCollecting(), each.on) << each.what;
    // Observers hear only of a real change.
    EXPECT_EQ(told, before != each.on ? 1 : 0) << each.what;
  }
}

TEST_F(ReportsSettingTest, StartingReportsTheLaunchWhileTheConsentAllows) {
  const auto setting = make(activeConfig());
  setting->start();
  EXPECT_TRUE(telemetry.isCollecting());
  EXPECT_EQ(queuedNames(), std::vector<std::string>{"app_launched"});
  // Declining also empties the queue: the launch event queued by `start` is dropped, not kept for
  // a later send.
  setting->choose(false);
  EXPECT_TRUE(queuedNames().empty());
}

}  // namespace
