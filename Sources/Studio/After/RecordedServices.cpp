/*
 * Rebuilds the list of recorded services from file names alone. A scan groups the recordings by
 * run name and stamp, joins groups of later parts to the group holding their part 1, sorts the
 * parts, and looks up a log by reduced name and nearest start. Joining comes before the log
 * look-up, so a joined service is matched by the start of its first part. Unreadable folders and
 * names that do not parse simply contribute nothing.
 */
#include "Studio/After/RecordedServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "Studio/After/LogTime.h"
#include "Studio/After/RecordingName.h"
#include "SupportKit/ServiceLog.h"

namespace Studio {

namespace fs = std::filesystem;

namespace {

// The folder's direct entries, hidden ones included; none when it cannot be listed. An entry
// that fails midway ends the listing there.
std::vector<fs::path> entries(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    found.push_back(it->path());
  }
  return found;
}

bool isMp4(const fs::path& entry) {
  std::string extension = entry.extension().string();
  // The character goes through unsigned char because `tolower` is undefined for negative values,
  // which bytes outside ASCII may have as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".mp4";
}

struct Group {
  std::string key;
  std::string name;
  Platform::Date started;
  std::vector<RecordedPart> parts;

  bool hasFirstPart() const {
    return std::any_of(parts.begin(), parts.end(),
                       [](const RecordedPart& part) { return part.number == 1; });
  }
};

// The recording groups of the folder in listing order, one per run name and stamp.
std::vector<Group> groups(const fs::path& recordings, const std::set<fs::path>& inProgress,
                          const std::optional<std::string>& timeZone) {
  // Both sides of the comparison are normalized by text only, so "/rec/./a.mp4" in `inProgress`
  // still matches the entry "/rec/a.mp4".
  std::set<fs::path> writing;
  for (const fs::path& file : inProgress) writing.insert(file.lexically_normal());
  RecordingNameReader reader(timeZone);
  std::vector<Group> found;
  std::unordered_map<std::string, std::size_t> byKey;
  for (const fs::path& entry : entries(recordings)) {
    const std::string fileName = entry.filename().string();
    if (!isMp4(entry) || fileName.starts_with(".")) continue;
    const std::optional<RecordedServices::Name> name = reader.read(entry.stem().string());
    if (!name) continue;
    RecordedPart part{entry, name->part, OutputKit::RecordingPlan::size(entry),
                      writing.contains(entry.lexically_normal())};
    std::string key = name->run + " " + name->stamp;
    // The map holds positions, not pointers, since `found` may reallocate as it grows. An existing
    // key keeps its position; a fresh one gets the current size, which is where the next line puts
    // its group. The map has its own copy of the key, so moving `key` afterwards is fine.
    auto [at, fresh] = byKey.try_emplace(key, found.size());
    if (fresh) found.push_back(Group{std::move(key), name->run, name->started, {}});
    found[at->second].parts.push_back(std::move(part));
  }
  return found;
}

// Later parts carry their own opening time in their names: each group without a part 1 goes
// to the group of its run name that has one and began last at or before it.
std::vector<Group> joined(std::vector<Group> all) {
  // These point into `all`, which must not grow, shrink or be reordered until the joining is done.
  std::vector<Group*> firsts;
  for (Group& group : all) {
    if (group.hasFirstPart()) firsts.push_back(&group);
  }
  for (Group& group : all) {
    if (!group.hasFirstPart()) {
      Group* partner = nullptr;
      // Picks the latest start that is not after the group's own. With part 1 groups at 10:30 and
      // 14:00, a part 2 stamped 11:15 goes to 10:30, and one stamped 14:40 to 14:00.
      for (Group* first : firsts) {
        if (first->name == group.name && first->started <= group.started &&
            (partner == nullptr || first->started > partner->started)) {
          partner = first;
        }
      }
      if (partner != nullptr) {
        // The partner keeps its own key and start. Groups moved here have no part 1, so no group
        // gains or loses its standing as a first during the loop. The emptied group is dropped
        // below.
        partner->parts.insert(partner->parts.end(), group.parts.begin(), group.parts.end());
        group.parts.clear();
      }
    }
  }
  std::vector<Group> kept;
  for (Group& group : all) {
    if (!group.parts.empty()) kept.push_back(std::move(group));
  }
  return kept;
}

// The log candidates by the names they stand for; each service's name is reduced to a log's
// characters once a scan.
class LogIndex {
 public:
  explicit LogIndex(std::vector<RecordedServices::LogFile> candidates)
      : candidates_(std::move(candidates)) {
    // The pointers refer to elements of `candidates_`, which is const and declared before the map,
    // so they stay valid as long as this index does.
    for (const RecordedServices::LogFile& candidate : candidates_) {
      byName_[candidate.name].push_back(&candidate);
    }
  }

  // The nearest candidate of the reduced name less than the window away; ties in name order.
  std::optional<fs::path> logOf(const Group& group) {
    // The reduced name is worked out on the first request for a run name and reused for later
    // services of that name.
    auto [reduced, fresh] = reducedNames_.try_emplace(group.name);
    if (fresh) reduced->second = SupportKit::ServiceLog::fileName(group.name);
    const auto named = byName_.find(reduced->second);
    if (named == byName_.end()) return std::nullopt;
    const RecordedServices::LogFile* best = nullptr;
    double bestDistance = 0;
    for (const RecordedServices::LogFile* candidate : named->second) {
      // The distance counts in both directions. For a service started at 10:30:00, a log at
      // 10:29:30 (30 s) beats one at 10:31:50 (110 s), and one at 10:32:00 is out, since 120 is
      // not below the limit. Nothing marks a candidate as taken, so two services may get the same
      // log.
      const double distance = std::fabs(candidate->started.seconds(group.started));
      if (!(distance < RecordedServices::logWindowSeconds)) continue;
      if (best == nullptr || distance < bestDistance ||
          (distance == bestDistance && candidate->url.filename() < best->url.filename())) {
        best = candidate;
        bestDistance = distance;
      }
    }
    if (best == nullptr) return std::nullopt;
    return best->url;
  }

 private:
  const std::vector<RecordedServices::LogFile> candidates_;
  std::unordered_map<std::string, std::vector<const RecordedServices::LogFile*>> byName_;
  std::unordered_map<std::string, std::string> reducedNames_;
};

}  // namespace

bool RecordedService::isRecordingNow() const {
  return std::any_of(parts.begin(), parts.end(),
                     [](const RecordedPart& part) { return part.isRecordingNow; });
}

// A part whose size could not be read counts as 0, so the total may be lower than what is on disk.
std::int64_t RecordedService::bytes() const {
  std::int64_t total = 0;
  for (const RecordedPart& part : parts) total += part.bytes;
  return total;
}

std::optional<RecordedServices::LogFile> RecordedServices::logFile(const fs::path& url) {
  const fs::path fileName = url.filename();
  if (fileName.extension() != ".log") return std::nullopt;
  const fs::path stem = fileName.stem();
  if (!stem.extension().empty()) return std::nullopt;
  const std::string text = stem.string();
  // The stamp holds no space, so the last space divides the two even when the name has spaces:
  // "Morning Service 2024-03-10T093012Z" gives the name "Morning Service".
  const std::size_t space = text.rfind(' ');
  if (space == std::string::npos) return std::nullopt;
  const std::optional<Platform::Date> started =
      LogTime::fileStamp(std::string_view(text).substr(space + 1));
  if (!started) return std::nullopt;
  return LogFile{url, text.substr(0, space), *started};
}

std::vector<RecordedServices::LogFile> RecordedServices::logFiles(const fs::path& folder) {
  std::vector<LogFile> found;
  for (const fs::path& entry : entries(folder)) {
    if (std::optional<LogFile> log = logFile(entry)) found.push_back(std::move(*log));
  }
  return found;
}

std::vector<RecordedService> RecordedServices::scan(const fs::path& recordings,
                                                    const std::optional<fs::path>& logs,
                                                    const std::set<fs::path>& inProgress,
                                                    const std::optional<std::string>& timeZone) {
  LogIndex logIndex(logs ? logFiles(*logs) : std::vector<LogFile>{});
  std::vector<RecordedService> services;
  for (Group& group : joined(groups(recordings, inProgress, timeZone))) {
    // Joined parts were appended after the partner's own, so the ascending order is made here; a
    // stable sort leaves equal numbers as they stood.
    std::stable_sort(group.parts.begin(), group.parts.end(),
                     [](const RecordedPart& a, const RecordedPart& b) { return a.number < b.number; });
    // Must come before the next statement, which moves the group's name away while the look-up
    // still needs it.
    std::optional<fs::path> log = logIndex.logOf(group);
    services.push_back(RecordedService{std::move(group.key), std::move(group.name), group.started,
                                       std::move(group.parts), std::move(log)});
  }
  std::sort(services.begin(), services.end(),
            [](const RecordedService& a, const RecordedService& b) {
              // Equal starts fall back to the id, so the order of such services does not depend on
              // how the folder was listed.
              if (a.started != b.started) return a.started > b.started;
              return a.id < b.id;
            });
  return services;
}

}  // namespace Studio
