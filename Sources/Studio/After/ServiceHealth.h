#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "Studio/After/RecordedService.h"

namespace Studio {

// How a service went, from its service log: whether the run came to its end, the outputs'
// problems, the runner's counters and the computer's heat. Pure functions of the lines (and, for
// `lines`, of the files), callable from any thread.
struct ServiceHealth {
  enum class Level { fix, look, good };

  struct Finding {
    Level level = Level::good;
    std::string text;  // also its identity in lists

    const std::string& id() const { return text; }
    friend bool operator==(const Finding&, const Finding&) = default;
  };

  // The first and the last readable time stamps; without `opened` the service had no usable log.
  std::optional<Platform::Date> opened;
  std::optional<Platform::Date> closed;
  std::vector<Finding> findings;

  // A file larger than this is no log of this system's (the writer rolls at an eighth of it)
  // and reads as nothing, so a damaged or foreign file is never loaded whole.
  static constexpr std::uintmax_t largestLogBytes = 64u << 20;

  // The lines of the log and of its rolled predecessor ("<name>.1.log"), the predecessor's
  // first, empty ones left out. No lines when there is no log or it cannot be read as UTF-8
  // text; a predecessor that cannot be read counts as empty.
  static std::vector<std::string> lines(const std::optional<std::filesystem::path>& log);

  // What is known of the service besides its log.
  struct Service {
    // Its run is still open: the log is being written and has not come to its closing note.
    bool isRunning = false;
    // Its recording files. Parts after every part that the log's run began were recorded by a
    // run that carried the service on after the program stopped.
    std::vector<RecordedPart> parts;
  };

  // A log without the run's closing note, of a run that is not open, was cut short: the program
  // stopped during the service. Without a service, the log's run is not open and no parts are
  // known.
  static ServiceHealth summarise(const std::vector<std::string>& lines, const Service& service);
  static ServiceHealth summarise(const std::vector<std::string>& lines);

  // "No log for this service", "Nothing went wrong", "1 thing to look at", "3 things to look at".
  std::string headline() const;
  // A usable log without anything to report.
  bool isClean() const;
  // Seconds from `opened` to `closed`, 0 when they are out of order; nothing without both.
  std::optional<double> duration() const;

  friend bool operator==(const ServiceHealth&, const ServiceHealth&) = default;
};

}  // namespace Studio
