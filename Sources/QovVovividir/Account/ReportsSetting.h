#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Crash/CrashDiagnostics.h"
#include "Platform/Observe/Observable.h"
#include "SupportKit/CrashReports.h"
#include "Telemetry/Client/Telemetry.h"
#include "Telemetry/Config/ReportsConsent.h"
#include "Telemetry/Config/TelemetryConfig.h"
#include "Telemetry/Sending/TelemetrySender.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace QovVovividir {

// The app's one switch for usage and crash reports: the user's consent, whether the terms card
// must still ask, and the start of the reporting and of the crash-report collection. Lives on
// the main queue; `on` and `needsNotice` tell their observers only of real changes.
class ReportsSetting {
 public:
  // Where the setting reports to and reads crashes from. The app's: the shared client sending
  // by itself (no sender), the process's diagnostics and "Crashes" in the app's data folder.
  struct Reporting {
    Telemetry::Telemetry& telemetry;
    std::shared_ptr<Telemetry::TelemetrySender> sender;
    Platform::CrashDiagnostics& crashSource;
    std::filesystem::path crashFolder;
  };

  // Only the five newest crash reports stay in the folder.
  static constexpr std::int64_t keptCrashReports = 5;

  ReportsSetting(Telemetry::ReportsConsent consent, Telemetry::TelemetryConfig config,
                 Reporting reporting);
  ReportsSetting(const ReportsSetting&) = delete;
  ReportsSetting& operator=(const ReportsSetting&) = delete;

  // The process's setting, over the user's defaults; made on first use, on the main queue.
  static ReportsSetting& shared();

  // Reports are sent: the consent allows them (no choice yet counts as allowed).
  const Platform::Observable<bool>& on() const { return on_; }
  // The terms card still has to ask; never for a build without analytics.
  const Platform::Observable<bool>& needsNotice() const { return needsNotice_; }
  // The consent it keeps (the administrator's signal is read afresh at every question) and
  // where this build reports to.
  const Telemetry::ReportsConsent& consent() const { return consent_; }
  const Telemetry::TelemetryConfig& config() const { return config_; }

  // The user's answer: stored, and collecting switched to what the consent now allows (a set
  // privacy switch keeps it off).
  void choose(bool on);
  // Once, at the app's start: usage reporting, "appLaunched", and the crash reports.
  void start();

 private:
  Telemetry::ReportsConsent consent_;
  Telemetry::TelemetryConfig config_;
  Reporting reporting_;
  std::unique_ptr<SupportKit::CrashReports> crashes_;
  Platform::Observable<bool> on_;
  Platform::Observable<bool> needsNotice_;
};

}  // namespace QovVovividir
