#include "Studio/After/ServiceHealth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "Studio/After/LogLine.h"

namespace Studio {

namespace {

// Only the first problems are shown; the rest of a bad service repeats what they say.
constexpr std::size_t shownProblems = 4;
// Late pictures are worth a word above this share of all pictures.
constexpr double lateShare = 0.05;

struct Problem {
  std::string text;
  bool isFault = false;
};

// A counter's whole number; 0 when it is missing or not a whole number. Beyond 64 bits it
// counts as the largest.
std::int64_t whole(const nlohmann::json& value, const char* member) {
  const nlohmann::json* found = LogLine::member(value, member);
  if (found == nullptr) return 0;
  if (found->is_number_unsigned()) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        found->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
  }
  if (found->is_number_integer()) return found->get<std::int64_t>();
  return 0;
}

std::optional<double> number(const nlohmann::json& value, const char* member) {
  const nlohmann::json* found = LogLine::member(value, member);
  if (found == nullptr || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

bool holdsText(const nlohmann::json& value, const char* member, std::string_view word) {
  const nlohmann::json* found = LogLine::member(value, member);
  return found != nullptr && found->is_string() &&
         found->get_ref<const std::string&>().find(word) != std::string::npos;
}

std::string counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool holdsExactText(const nlohmann::json& value, const char* member, std::string_view text) {
  const nlohmann::json* found = LogLine::member(value, member);
  return found != nullptr && found->is_string() && found->get_ref<const std::string&>() == text;
}

// A service whose log never came to its run's closing note: the program stopped during it.
ServiceHealth::Finding stoppedDuringServiceFinding(bool carriedOn) {
  return {ServiceHealth::Level::fix,
          carriedOn ? "Tessary stopped during the service and it was carried on. The recording may "
                      "miss the time in between."
                    : "Tessary stopped during the service. The recording may end early."};
}

struct Tally {
  std::optional<Platform::Date> opened;
  std::optional<Platform::Date> closed;
  // The run's closing note was logged: the run came to its end.
  bool ended = false;
  // The recording files the run began, by file name.
  std::set<std::string> partsBegun;
  std::vector<Problem> problems;
  std::int64_t reconnects = 0;
  std::int64_t dropped = 0;
  double frames = 0;
  double late = 0;
  int hot = 0;

  void add(const LogLine& line) {
    if (line.time) {
      if (!opened) opened = line.time;
      closed = line.time;
    }
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json* valueMember = LogLine::member(line.object, "value");
    const nlohmann::json& value =
        valueMember != nullptr && valueMember->is_object() ? *valueMember : none;
    const std::string* kind = line.text("kind");
    if (kind == nullptr) return;
    if (*kind == "note") {
      if (holdsExactText(value, "service", "closed")) ended = true;
    } else if (*kind == "output") {
      if (holdsExactText(value, "recorder", "part started")) {
        const nlohmann::json* file = LogLine::member(value, "file");
        if (file != nullptr && file->is_string()) partsBegun.insert(file->get<std::string>());
      }
      const nlohmann::json* problem = LogLine::member(value, "problem");
      if (problem == nullptr || !problem->is_string()) return;
      const auto& text = problem->get_ref<const std::string&>();
      // A problem without words would show the operator an empty line.
      if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
      if (std::any_of(problems.begin(), problems.end(),
                      [&](const Problem& known) { return known.text == text; })) {
        return;
      }
      problems.push_back({text, holdsText(value, "recorder", "fault")});
    } else if (*kind == "counters") {
      reconnects = std::max(reconnects, whole(value, "streamReconnects"));
      dropped = std::max(dropped, whole(value, "recordingDropped"));
      if (auto count = number(value, "frames")) frames = *count;
      if (auto count = number(value, "lateOrRepeated")) late = *count;
    } else if (*kind == "heat") {
      if (holdsText(value, "heat", "serious") || holdsText(value, "heat", "critical")) ++hot;
    }
  }

  // Whether the service holds a part numbered after every part this log's run began: a run
  // opened after the program stopped recorded it. Unknown, and so false, when the run began
  // none of the service's parts.
  bool carriedOn(const std::vector<RecordedPart>& parts) const {
    std::optional<std::int64_t> lastBegun;
    for (const RecordedPart& part : parts) {
      if (partsBegun.contains(part.url.filename().string())) {
        lastBegun = std::max(lastBegun.value_or(part.number), part.number);
      }
    }
    return lastBegun && std::any_of(parts.begin(), parts.end(), [&](const RecordedPart& part) {
             return part.number > *lastBegun;
           });
  }

  std::vector<ServiceHealth::Finding> findings(const ServiceHealth::Service& service) const {
    using Level = ServiceHealth::Level;
    std::vector<ServiceHealth::Finding> found;
    if (!ended && !service.isRunning) {
      found.push_back(stoppedDuringServiceFinding(carriedOn(service.parts)));
    }
    for (std::size_t i = 0; i < problems.size() && i < shownProblems; ++i) {
      found.push_back({problems[i].isFault ? Level::fix : Level::look, problems[i].text});
    }
    if (reconnects > 0) {
      found.push_back({Level::look, "The stream reconnected " + counted(reconnects, "time", "times") + "."});
    }
    if (dropped > 0) {
      found.push_back({Level::look, counted(dropped, "picture was", "pictures were") +
                                        " left out of the recording."});
    }
    if (frames > 0 && late / frames > lateShare) {
      // More late pictures than pictures is a damaged counter: never above all of them.
      const double percent = std::round(std::clamp(late / frames * 100, 0.0, 100.0));
      found.push_back({Level::look, "This computer was struggling to keep up: " +
                                        std::to_string(static_cast<int>(percent)) +
                                        "% of the pictures were late."});
    }
    if (hot > 0) {
      found.push_back({Level::fix, "This computer got very hot. Give it more air next time."});
    }
    if (found.empty()) {
      found.push_back({Level::good, "The log has no problems, reconnects or dropped pictures."});
    }
    return found;
  }
};

}  // namespace

ServiceHealth ServiceHealth::summarise(const std::vector<std::string>& lines,
                                       const Service& service) {
  Tally tally;
  for (const std::string& text : lines) {
    if (const std::optional<LogLine> line = LogLine::read(text)) tally.add(*line);
  }
  if (!tally.opened) return {};
  return ServiceHealth{tally.opened, tally.closed, tally.findings(service)};
}

ServiceHealth ServiceHealth::summarise(const std::vector<std::string>& lines) {
  return summarise(lines, Service());
}

std::string ServiceHealth::headline() const {
  if (!opened) return "No log for this service";
  const auto count = std::count_if(findings.begin(), findings.end(),
                                   [](const Finding& f) { return f.level != Level::good; });
  if (count == 0) return "Nothing went wrong";
  if (count == 1) return "1 thing to look at";
  return std::to_string(count) + " things to look at";
}

bool ServiceHealth::isClean() const {
  return opened && std::all_of(findings.begin(), findings.end(),
                               [](const Finding& f) { return f.level == Level::good; });
}

std::optional<double> ServiceHealth::duration() const {
  if (!opened || !closed) return std::nullopt;
  return std::max(0.0, closed->seconds(*opened));
}

}  // namespace Studio
