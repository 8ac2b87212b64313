#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "ScriptedSender.h"
#include "SetupStore/Defaults.h"
#include "StreamBase/Coding/Json.h"
#include "Support/TemporaryFolder.h"
#include "Telemetry/Client/Telemetry.h"

namespace TelemetryTesting {

// A client on a manual scheduler and a settable wall clock, sending to a scripted sender; the
// consent lives in a defaults file of the test's own.
struct ClientFixture {
  TestSupport::TemporaryFolder folder;
  std::shared_ptr<SetupStore::Defaults> defaults =
      std::make_shared<SetupStore::Defaults>(folder / "defaults.json");
  Telemetry::ReportsConsent consent{defaults};
  Platform::ManualMainQueue scheduler;
  // 9 March 2025, 14:05:07.123 UTC.
  Platform::Date wall = Platform::Date::fromUnixSeconds(1741529107.123);
  std::shared_ptr<ScriptedSender> sender = std::make_shared<ScriptedSender>();
  Telemetry::TelemetryConfig config = activeConfig();
  Telemetry::Telemetry telemetry{{[this] { return wall; }, {}}, &scheduler};

  static Telemetry::TelemetryConfig activeConfig() {
    Telemetry::TelemetryConfig config;
    config.key = "phc_test";
    config.host = "https://127.0.0.1";
    config.appVersion = "1.4";
    config.appBuild = "27";
    return config;
  }

  void start(bool sampled = false, bool autoFlush = false) {
    telemetry.start(config, consent, sender, sampled, autoFlush);
  }
  void startWith(std::shared_ptr<Telemetry::TelemetrySender> other, bool autoFlush = true) {
    telemetry.start(config, consent, std::move(other), false, autoFlush);
  }

  // One flush, waited for.
  void flush() {
    telemetry.flush();
    telemetry.waitForSending();
  }

  // The user answers the reports question with yes.
  void answerYes() { ASSERT_TRUE(consent.setChoice(Telemetry::ReportsConsent::Choice::accepted)); }

  void setSignal(bool on) {
    ASSERT_TRUE(defaults->set("telemetry.disabled", SetupStore::Defaults::Value(on)));
  }

  // The events of every body sent so far, in order.
  std::vector<StreamBase::Json> sentEvents() {
    std::vector<StreamBase::Json> events;
    for (const std::string& body : sender->bodies()) {
      const StreamBase::Json parsed = StreamBase::Json::parse(body);
      for (const StreamBase::Json& event : parsed["batch"]) events.push_back(event);
    }
    return events;
  }
  std::vector<std::size_t> batchSizes() {
    std::vector<std::size_t> sizes;
    for (const std::string& body : sender->bodies()) {
      sizes.push_back(StreamBase::Json::parse(body)["batch"].size());
    }
    return sizes;
  }
  std::vector<std::string> queuedNames() {
    std::vector<std::string> names;
    for (const Telemetry::Queued& event : telemetry.snapshot().queue) names.push_back(event.event);
    return names;
  }
};

// Events of each class.
inline Telemetry::TelemetryEvent ordinary() { return Telemetry::TelemetryEvent::appLaunched(); }
inline Telemetry::TelemetryEvent breadcrumb() {
  return Telemetry::TelemetryEvent::take(Telemetry::TelemetryEvent::TakeStyle::cut);
}
inline Telemetry::TelemetryEvent trouble() {
  return Telemetry::TelemetryEvent::goLive(Telemetry::TelemetryEvent::GoLiveOutcome::refused, true,
                                           1);
}

}  // namespace TelemetryTesting
