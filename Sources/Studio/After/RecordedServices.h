#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/Date.h"
#include "Studio/After/RecordedService.h"

namespace Studio {

// The services recorded on this computer, found afresh from the recording files' names and the
// service logs' names on every scan; nothing is kept. Every operation reads the file system
// only and may run on any thread; none fails: what cannot be read is left out.
struct RecordedServices {
  // What a recording file's name says.
  struct Name {
    std::string run;
    std::string stamp;  // as written: "2024-03-10 10.30.00"
    Platform::Date started;
    std::int64_t part = 1;
  };

  // A candidate service log.
  struct LogFile {
    std::filesystem::path url;
    std::string name;  // the file name before its stamp
    Platform::Date started;
  };

  // A recording's name without its extension,
  //   <run> <yyyy-MM-dd HH.mm.ss>[ part <n>][ <counter>]
  // with the stamp read as a local time in the zone (an IANA name; the computer's zone when
  // not given), a repeated hour as its first occurrence. Nothing when the name does not match
  // as a whole, is not valid UTF-8 or holds a line break, or when the stamp is no date there
  // (30 February, an hour the clocks skip). A part number too large for 64 bits counts as 1.
  static std::optional<Name> parse(std::string_view name,
                                   const std::optional<std::string>& timeZone);

  // A log file's name, "<name> 2024-03-10T093012Z[-<n>].log" with the stamp in UTC; nothing
  // for any other name, a rolled predecessor ("….1.log") and ".LOG" included.
  static std::optional<LogFile> logFile(const std::filesystem::path& url);
  // The candidate logs of a folder, in listing order; none when it cannot be listed.
  static std::vector<LogFile> logFiles(const std::filesystem::path& folder);

  // The recordings folder's services, newest first. A recording is a direct entry whose
  // extension is "mp4" in any letter case, whose name does not begin with "." and parses; the
  // recordings of one run name and stamp form a service, their parts in ascending number (equal
  // numbers in listing order). The recorder stamps each later part with its own opening time,
  // so a group without a part 1 joins the group of the same run name that has a part 1 and
  // the latest start at or before its own, keeping its part numbers; without one it stays a
  // service of its own. A service's log is the candidate of the same reduced name (the log's
  // file naming) whose stamp lies less than 120 s from the service's start, the nearest one,
  // ties in name order. A part is recording now when its path equals one of `inProgress` once
  // both are lexically normal (links are not followed).
  static std::vector<RecordedService> scan(const std::filesystem::path& recordings,
                                           const std::optional<std::filesystem::path>& logs,
                                           const std::set<std::filesystem::path>& inProgress,
                                           const std::optional<std::string>& timeZone);

  // How far a log's stamp may lie from a service's start, exclusive.
  static constexpr double logWindowSeconds = 120;
};

}  // namespace Studio
