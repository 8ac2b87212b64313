/*
 * Turns the stored consent into two observable answers, whether reports are sent and whether the
 * user must still be asked, and keeps the telemetry client in step with them. Starting it opens
 * the client first and then feeds it the crash reports collected from the system.
 */
#include "QovVovividir/Account/ReportsSetting.h"

#include <string>

#include "QovVovividir/Account/AppAccount.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/Folders.h"
#include "Telemetry/Crashes/MetricKitCrashes.h"

namespace QovVovividir {

// The flags read the members, not the moved-from parameters, which works because consent_ and
// config_ are declared before them. With an inactive config needsNotice_ is false whatever the
// consent says.
ReportsSetting::ReportsSetting(Telemetry::ReportsConsent consent,
                               Telemetry::TelemetryConfig config, Reporting reporting)
    : consent_(std::move(consent)),
      config_(std::move(config)),
      reporting_(std::move(reporting)),
      on_(consent_.allows()),
      needsNotice_(config_.isActive() && consent_.needsNotice()) {}

ReportsSetting& ReportsSetting::shared() {
  static ReportsSetting setting(
      Telemetry::ReportsConsent::standard(AppAccount::defaults()),
      Telemetry::TelemetryConfig::running(),
      Reporting{Telemetry::Telemetry::shared(), nullptr, Platform::CrashDiagnostics::shared(),
                Studio::Folders::mac().root / "Crashes"});
  return setting;
}

void ReportsSetting::choose(bool on) {
  // A choice that cannot be written still counts for this run; the notice is not asked again.
  (void)consent_.setChoice(on ? Telemetry::ReportsConsent::Choice::accepted
                              : Telemetry::ReportsConsent::Choice::declined);
  // Asked again after storing, since the answer alone does not decide: with `on` true but a
  // privacy switch set, this is false and collecting stays off.
  const bool allowed = consent_.allows();
  on_.set(allowed);
  needsNotice_.set(false);
  reporting_.telemetry.setCollecting(allowed);
}

void ReportsSetting::start() {
  Telemetry::Telemetry& telemetry = reporting_.telemetry;
  telemetry.start(config_, consent_, reporting_.sender, std::nullopt, true);
  telemetry.record(Telemetry::TelemetryEvent::appLaunched());
  // Payloads arrive on the collector's thread; the client takes records from any thread.
  crashes_ = std::make_unique<SupportKit::CrashReports>(
      reporting_.crashFolder, keptCrashReports,
      [&telemetry](const std::string& json) {
        // One payload can yield several exceptions, each recorded separately.
        for (const auto& exception : Telemetry::MetricKitCrashes::exceptions(json)) {
          telemetry.record(exception);
        }
      },
      reporting_.crashSource);
}

}  // namespace QovVovividir
