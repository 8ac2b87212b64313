/*
 * Stores each received sermon in a file of its own, and notes a row for those that came with a
 * fingerprint, by which rows() finds them later. Both public operations on this state take the
 * same mutex, so a look-up cannot fall between a sermon's file and its row. write() takes no lock
 * itself and relies on keep() holding it.
 */
#include "LocalServices/ReceivedSermons.h"

#include <algorithm>
#include <system_error>

#include "LocalServices/UtcTime.h"
#include "Platform/Crypto/Sha256.h"
#include "StreamBase/DurableWrite.h"

namespace LocalServices {

using StreamBase::Json;

ReceivedSermons::ReceivedSermons(const std::filesystem::path& folder, OutputLines& output)
    : sent_(folder / "sent"), output_(output), rows_(folder / "sent-sermons.json", Json::array()) {}

std::optional<std::filesystem::path> ReceivedSermons::write(const std::string& sermonID,
                                                            const std::string& bytes) const {
  // Tries names until one is free: with "a.mp4" and "a-2.mp4" taken, the sermon "a" goes to
  // "a-3.mp4".
  for (int number = 1;; ++number) {
    const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    const std::filesystem::path file = sent_ / (sermonID + suffix + ".mp4");
    const auto made = StreamBase::DurableWrite::create(bytes, file);
    if (made) return file;
    // Only a taken name is worth another try. Any other error ends the loop, which has no other
    // limit.
    if (made.error().code != std::errc::file_exists) return std::nullopt;
  }
}

bool ReceivedSermons::keep(const Sermon& sermon, const std::string& bytes) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto file = write(sermon.sermonID, bytes);
  // The file comes before the row, so a sermon whose bytes could not be stored is not listed as
  // sent.
  if (!file) {
    output_.say("Could not keep the sermon " + sermon.sermonID + " in " + sent_.string());
    return false;
  }
  // Rows are looked up by fingerprint alone, so a sermon without one gets no row but still counts
  // as kept.
  if (sermon.fingerprint) {
    Json rows = rows_.read();
    const auto seconds = [](const std::optional<double>& value) {
      // An unknown time is stored as null, because 0 would read as a real position in the
      // recording.
      return value ? Json(*value) : Json(nullptr);
    };
    rows.push_back({{"fingerprint", *sermon.fingerprint},
                    {"sermon_video_id", sermon.sermonVideoID},
                    {"sermon_id", sermon.sermonID},
                    {"sent_at", utcTimeNow()},
                    {"status", "ready"},
                    {"start_seconds", seconds(sermon.start)},
                    {"end_seconds", seconds(sermon.end)}});
    rows_.write(rows);
  }
  output_.say("Received " + file->string() + " (" + std::to_string(bytes.size()) +
              " bytes, SHA-256 " + Platform::sha256Hex(bytes) + ")");
  return true;
}

Json ReceivedSermons::rows(const std::vector<std::string>& fingerprints) {
  std::lock_guard<std::mutex> hold(mutex_);
  Json found = Json::array();
  for (const Json& row : rows_.read()) {
    const std::string fingerprint = row.value("fingerprint", "");
    // A recording may have several rows, one for each sermon cut from it; all are returned, in the
    // order they were noted.
    if (std::find(fingerprints.begin(), fingerprints.end(), fingerprint) != fingerprints.end()) {
      found.push_back(row);
    }
  }
  return found;
}

}  // namespace LocalServices
