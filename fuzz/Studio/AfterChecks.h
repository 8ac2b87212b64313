// What must hold for any bytes read as what a service left behind. A service log's lines give
// a summary whose findings, headline and duration agree, and a sermon range inside the part;
// a file name gives a recording name or a log name that is a part of it, or nothing. The fuzz
// targets and the bounded random-bytes tests run the same checks; each gives the broken rule's
// description, or nothing when all hold.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Studio/After/RecordedServices.h"
#include "Studio/After/SermonRange.h"
#include "Studio/After/ServiceHealth.h"

namespace AfterChecks {

inline std::vector<std::string> lines(std::string_view bytes) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end > start) found.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return found;
}

inline std::optional<std::string> serviceLog(std::string_view bytes) {
  using Studio::ServiceHealth;
  const std::vector<std::string> read = lines(bytes);
  const ServiceHealth health = ServiceHealth::summarise(read);
  if (!health.opened) {
    if (health.closed || !health.findings.empty()) return "findings without a usable log";
    if (health.headline() != "No log for this service") return "a headline without a log";
  } else {
    if (health.findings.empty() || health.findings.size() > 8) return "a count of findings";
    if (!health.closed || !(*health.duration() >= 0)) return "a duration below 0";
    for (const auto& finding : health.findings) {
      if (finding.text.empty()) return "a finding without words";
      const std::size_t share = finding.text.find("% of the pictures were late.");
      if (share != std::string::npos) {
        const std::size_t from = finding.text.rfind(' ', share) + 1;
        const int percent = std::stoi(finding.text.substr(from, share - from));
        if (percent < 5 || percent > 100) return "a share of late pictures out of 5 to 100";
      }
    }
  }
  const Platform::Date start = Platform::Date::fromUnixSeconds(1'710'066'600);
  for (const double duration : {5400.0, 180.0, 0.0}) {
    const auto range = Studio::SermonRange::suggest(read, start, duration);
    if (range && !(0 <= range->lower && range->lower <= range->upper &&
                   range->upper <= duration &&
                   range->upper - range->lower >= Studio::SermonRange::shortestSeconds)) {
      return "a sermon range outside the part or too short";
    }
  }
  return std::nullopt;
}

inline std::optional<std::string> fileName(std::string_view bytes) {
  using Studio::RecordedServices;
  const std::string text(bytes);
  if (const auto name = RecordedServices::parse(text, "America/New_York")) {
    if (name->stamp.size() != 19) return "a stamp of another length";
    if (text.rfind(name->run + " " + name->stamp, 0) != 0) return "a run name not of the name";
    if (!std::isfinite(name->started.secondsSinceReferenceDate)) return "a start of no time";
  }
  if (text.find('/') == std::string::npos && text.find('\0') == std::string::npos) {
    if (const auto log = RecordedServices::logFile(std::filesystem::path("/logs") / text)) {
      if (text.rfind(log->name + " ", 0) != 0) return "a log name not of the file name";
      if (!std::isfinite(log->started.secondsSinceReferenceDate)) return "a log stamp of no time";
    }
  }
  return std::nullopt;
}

}  // namespace AfterChecks
