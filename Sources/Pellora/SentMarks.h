#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Pellora/SentSermon.h"
#include "Platform/Time/Date.h"

namespace Pellora {

// What this computer remembers of the sermons sent from its recordings: marks that pair a
// church with a sent sermon, in one JSON file ("sent.json"), and beside it a cache of
// recording fingerprints ("fingerprints.json") keyed by path, size and modification time.
//
// Nothing here fails: a missing or unreadable file counts as empty and a failed write is passed
// over. Any number of threads may call at once; each file's read-change-write takes that file's
// turn (FileTurns), so concurrent changes neither tear the file nor lose each other.
class SentMarks {
 public:
  explicit SentMarks(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path cacheFile() const;

  // The church's sent sermons, newest `sentAt` first (equal dates in file order).
  std::vector<SentSermon> sermons(const std::string& churchID) const;

  // Marks a sermon this computer sent, replacing any mark of the same sermon video.
  void add(const SentSermon& sermon, const std::string& churchID, Platform::Date now) const;

  // Brings the church's marks of the asked recordings in line with the service's rows: each row
  // replaces the marks of its sermon video; a mark the answer lacks is dropped unless this
  // computer made it at or after the moment of asking. Marks of other churches and of
  // recordings not asked stay; an empty `asked` keeps every mark.
  void merge(const std::vector<SentSermon>& rows, const std::vector<std::string>& asked,
             Platform::Date askedAt, const std::string& churchID) const;

  // The recording's fingerprint, from the cache when its path, size and modification time are
  // known there; nothing when the recording cannot be read.
  std::optional<std::string> fingerprint(const std::filesystem::path& recording) const;

  // "<path>|<size>|<modification time in Unix seconds>": the size in decimal (0 when unknown),
  // the time as the shortest decimal that reads back the same, always with a fraction part.
  static std::string cacheKey(const std::filesystem::path& recording,
                              std::optional<std::uint64_t> size,
                              std::optional<double> modifiedUnixSeconds);

 private:
  const std::filesystem::path file_;
};

}  // namespace Pellora
