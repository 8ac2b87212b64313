#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Hardware/MachineFacts.h"
#include "SupportKit/HeatHistory.h"

namespace SupportKit {

// What a support request needs to know, as one plain, redacted text: the app, the computer and
// its system, the devices and destinations, the crash reports, the heat changes and the end
// of a service log. The caller gathers the facts; this value formats them.
struct SupportInfo {
  std::string app;
  std::vector<std::string> devices;
  std::vector<std::string> destinations;
  std::vector<HeatHistory::Change> heat;
  std::vector<std::string> crashReports;
  // The current file of the service log whose end is quoted.
  std::optional<std::filesystem::path> serviceLog;

  // The report, quoting at most `logBytes` bytes (0 or more) of the service log, with this
  // computer's facts read afresh.
  std::string text(std::int64_t logBytes) const;
  // The same with the given facts.
  std::string text(std::int64_t logBytes, const Platform::MachineFacts& facts) const;

  // The running app's version line.
  static std::string runningApp();
  // The computer's model as its firmware names it, read each time.
  static std::string macModel();
};

}  // namespace SupportKit
