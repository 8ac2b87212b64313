#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"

namespace Studio {

// One recording file of a service.
struct RecordedPart {
  std::filesystem::path url;  // also the part's identity
  // From the file name; 1 when the name carries none.
  std::int64_t number = 1;
  // The file's size when the scan read it; 0 when it could not be read.
  std::int64_t bytes = 0;
  // One of the files the recorder was writing when the scan ran.
  bool isRecordingNow = false;

  const std::filesystem::path& id() const { return url; }
  friend bool operator==(const RecordedPart&, const RecordedPart&) = default;
};

// The recording files of one run: a run name and the stamp of its first part.
struct RecordedService {
  // The run name, a space and the stamp as they stand in the file name:
  // "Morning Service 2024-03-10 10.30.00".
  std::string id;
  std::string name;
  // The stamp read as a local date and time in the scan's zone.
  Platform::Date started;
  // In ascending part number; never empty.
  std::vector<RecordedPart> parts;
  // The service's log file, when one matched.
  std::optional<std::filesystem::path> log;

  bool isRecordingNow() const;
  std::int64_t bytes() const;

  friend bool operator==(const RecordedService&, const RecordedService&) = default;
};

}  // namespace Studio
