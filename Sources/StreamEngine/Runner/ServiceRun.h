#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"

namespace StreamEngine {

// One opened service run, as the studio and the after-service views see it. Identified by
// `id`, a fresh UUID text for every run that goes live or follows as the next service.
struct ServiceRun {
  std::string id;
  // The service name the operator gave.
  std::string name;
  Platform::Date opened;
  // None while the run is open.
  std::optional<Platform::Date> closed;
  // The run's own recording parts as the recorder reports them, kept up to date while the run
  // is open and when it closes; empty for a run that does not record.
  std::vector<std::filesystem::path> parts;
  // The file of the run's service log; none when no log could be opened.
  std::optional<std::filesystem::path> log;

  bool operator==(const ServiceRun&) const = default;
};

// Where a runner keeps its files: the recording folder, the folder of the service logs and the
// crash journal's file.
struct RunnerPlace {
  std::filesystem::path recordings;
  std::filesystem::path logs;
  std::filesystem::path journal;

  bool operator==(const RunnerPlace&) const = default;
};

}  // namespace StreamEngine
