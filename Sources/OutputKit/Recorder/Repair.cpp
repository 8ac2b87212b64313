#include "OutputKit/Recorder/Repair.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "OutputKit/Recorder/RecordingPlan.h"
#include "Platform/Container/ByteSource.h"
#include "Platform/Container/Mp4Boxes.h"
#include "Platform/Container/PictureTrackLength.h"
#include "Platform/Container/Remux.h"

namespace OutputKit {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view markerEnding = ".unfinished";

fs::path beside(const fs::path& part, const std::string& name) { return part.parent_path() / name; }

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Flushes a file or a folder to the disk; false when it cannot be.
bool flushToDisk(Platform::FileSystem& files, const fs::path& path, int flags) {
  const Platform::Expected<int> descriptor = files.open(path, flags | O_CLOEXEC, 0);
  if (!descriptor) return false;
  const bool flushed = files.flush(*descriptor).has_value();
  (void)files.close(*descriptor);
  return flushed;
}

// The picture length of a file: nothing when its picture track cannot be read.
std::optional<double> pictureSeconds(const fs::path& file) {
  auto bytes = Platform::FileBytes::open(file);
  if (!bytes) return std::nullopt;
  const auto seconds = Platform::pictureTrackSeconds(*bytes);
  if (!seconds) return std::nullopt;
  return *seconds > 0 ? *seconds : 0;  // also for a NaN
}

Repair::Outcome setAside(const fs::path& part) {
  const fs::path aside = Repair::aside(part);
  removeQuietly(aside);
  std::error_code ignored;
  fs::rename(part, aside, ignored);
  removeQuietly(Repair::marker(part));
  return Repair::NothingSaved{part};
}

}  // namespace

fs::path Repair::marker(const fs::path& part) {
  return beside(part, "." + part.filename().string() + std::string(markerEnding));
}

fs::path Repair::aside(const fs::path& part) {
  return beside(part, "." + part.filename().string() + ".nothing-recorded");
}

fs::path Repair::repairCopy(const fs::path& part) {
  return beside(part, "." + part.stem().string() + ".repairing.mp4");
}

std::vector<fs::path> Repair::unfinished(const fs::path& folder) {
  std::vector<std::string> markers;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name.size() > 1 + markerEnding.size() && name.front() == '.' &&
        name.ends_with(markerEnding)) {
      markers.push_back(std::move(name));
    }
  }
  std::sort(markers.begin(), markers.end());
  std::vector<fs::path> parts;
  for (const std::string& name : markers) {
    parts.push_back(folder / name.substr(1, name.size() - 1 - markerEnding.size()));
  }
  return parts;
}

Repair::WholeBoxes Repair::wholeBoxes(const fs::path& part) {
  auto bytes = Platform::FileBytes::open(part);
  if (!bytes) return {};
  const Platform::WholeBoxes boxes = Platform::wholeBoxes(*bytes);
  return {static_cast<std::int64_t>(boxes.length), boxes.hasMovie};
}

Repair::Outcome Repair::cut(const fs::path& part) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(part, error);
  // Only a regular file can be a part; a folder or a FIFO in its place is left alone.
  if (status.type() != fs::file_type::regular) {
    removeQuietly(marker(part));
    return NothingSaved{part};
  }
  const WholeBoxes boxes = wholeBoxes(part);
  if (boxes.length < RecordingPlan::size(part)) {
    (void)::truncate(part.c_str(), static_cast<off_t>(boxes.length));
  }
  if (!boxes.hasMovie) return setAside(part);
  const auto seconds = pictureSeconds(part);
  if (!seconds) return Unreadable{part};
  if (*seconds == 0) return setAside(part);
  return Playable{part, *seconds};
}

Repair::Outcome Repair::rewrap(const fs::path& part, std::stop_token stop,
                               Platform::FileSystem& files) {
  Outcome outcome = cut(part);
  if (!std::holds_alternative<Playable>(outcome) || stop.stop_requested()) return outcome;
  const std::int64_t room = RecordingPlan::freeBytes(part.parent_path()).value_or(0);
  if (room < 2 * RecordingPlan::size(part)) return outcome;

  const fs::path copy = repairCopy(part);
  (void)files.remove(copy);
  const auto givenUp = [&] {
    (void)files.remove(copy);
    return outcome;
  };
  // Each step of a copy that may hold gigabytes can take long; a stop between two of them
  // gives the copy up rather than wait for the next.
  if (!Platform::remux(part, copy, stop) || stop.stop_requested()) return givenUp();
  const auto seconds = pictureSeconds(copy);
  if (!seconds || *seconds == 0 || stop.stop_requested()) return givenUp();
  if (!flushToDisk(files, copy, O_RDONLY) || stop.stop_requested()) return givenUp();
  if (!files.rename(copy, part)) return givenUp();
  // Replaced: what is left is quick, and done whatever a stop asks, so that the clean part is
  // not taken for an unfinished one.
  (void)flushToDisk(files, part.parent_path(), O_RDONLY | O_DIRECTORY);
  (void)files.remove(marker(part));
  return Repaired{part, *seconds};
}

std::vector<Repair::Outcome> Repair::all(const fs::path& folder) {
  std::vector<Outcome> outcomes;
  for (const fs::path& part : unfinished(folder)) outcomes.push_back(cut(part));
  return outcomes;
}

std::vector<Repair::Outcome> Repair::rewrapAll(const fs::path& folder, std::stop_token stop,
                                               Platform::FileSystem& files) {
  std::vector<Outcome> outcomes;
  for (const fs::path& part : unfinished(folder)) {
    if (stop.stop_requested()) break;
    outcomes.push_back(rewrap(part, stop, files));
  }
  return outcomes;
}

}  // namespace OutputKit
