/*
 * Collects the report as a list of lines, joins them with line feeds and redacts the whole at the
 * very end, so the caller's texts and the quoted log pass the same filter. The shorter text
 * function only reads the machine's facts and hands them to the longer one.
 */
#include "SupportKit/SupportInfo.h"

#include <utility>

#include "SupportKit/AppVersion.h"
#include "SupportKit/DateText.h"
#include "SupportKit/Redact.h"
#include "SupportKit/ServiceLog.h"

namespace SupportKit {

namespace {

std::string joinedOrNone(const std::vector<std::string>& texts) {
  if (texts.empty()) return "none";
  std::string joined = texts.front();
  for (std::size_t index = 1; index < texts.size(); ++index) joined += "; " + texts[index];
  return joined;
}

}  // namespace

std::string SupportInfo::text(std::int64_t logBytes) const {
  return text(logBytes, Platform::MachineFacts::read());
}

std::string SupportInfo::text(std::int64_t logBytes, const Platform::MachineFacts& facts) const {
  // The division below drops the remainder: 17179869184 bytes give 16, and anything a little less
  // gives 15.
  constexpr std::uint64_t gibibyte = 1073741824;
  std::vector<std::string> lines = {
      "Tessary support info",
      "App: " + app,
      "Linux: " + facts.systemVersion,
      "Computer: " + facts.model + ", " + std::to_string(facts.processorCount) + " cores, " +
          std::to_string(facts.physicalMemory / gibibyte) + " GB",
      "Devices: " + joinedOrNone(devices),
      "Destinations: " + joinedOrNone(destinations),
      "Crash reports: " + joinedOrNone(crashReports),
      "Heat:",
  };
  for (const HeatHistory::Change& change : heat) {
    lines.push_back("  " + DateText::seconds(change.time) + " " + change.heat +
                    (change.lowPower ? ", Low Power Mode" : ""));
  }
  // Stays empty both without a log path and when the read fails, and both are reported as "none".
  // A readable but empty log still gets its heading. Since it is filled only under the serviceLog
  // check, serviceLog can be dereferenced below.
  std::optional<std::string> quoted;
  if (serviceLog) {
    if (auto tail = ServiceLog::tail(*serviceLog, logBytes)) quoted = std::move(*tail);
  }
  if (quoted) {
    lines.push_back("Service log (" + serviceLog->filename().string() + "):");
    lines.push_back(*quoted);
  } else {
    lines.push_back("Service log: none");
  }
  std::string report = lines.front();
  for (std::size_t index = 1; index < lines.size(); ++index) report += "\n" + lines[index];
  return Redact::text(report);
}

std::string SupportInfo::runningApp() { return AppVersion::running().line(); }

std::string SupportInfo::macModel() { return Platform::MachineFacts::readModel(); }

}  // namespace SupportKit
