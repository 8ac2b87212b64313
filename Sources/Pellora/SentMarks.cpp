/*
 * Keeps two JSON files side by side: the marks of sent sermons, each under its church, and a cache
 * of recordings' fingerprints. sermons only reads; add and merge take the file's turn, read all
 * marks, change the list and write it back whole. add stamps its mark with the time it was made,
 * and merge uses that stamp to keep a mark newer than the question the service answered. A file
 * that is missing or does not parse counts as empty.
 */
#include "Pellora/SentMarks.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "Pellora/FileTurns.h"
#include "Pellora/JsonMembers.h"
#include "Pellora/RecordingFingerprint.h"
#include "Pellora/SmallFile.h"
#include "StreamBase/Coding/Decoder.h"

namespace Pellora {

namespace {

using JsonMembers::optionalNumber;
using JsonMembers::text;
using StreamBase::Json;

// made is set for marks stored by add and absent for rows that merge took from the service.
struct Mark {
  std::string churchID;
  SentSermon sermon;
  std::optional<Platform::Date> made;
};

// A missing file and text that is not JSON give the same empty result, so callers treat both as
// nothing stored.
std::optional<Json> parsed(const std::filesystem::path& file) {
  const auto bytes = SmallFile::read(file);
  if (!bytes) return std::nullopt;
  try {
    return StreamBase::parseJson(*bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Every date of the marks file is seconds since 1 January 2001 UTC.
std::optional<Platform::Date> date(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  return Platform::Date{found->get<double>()};
}

Json encoded(const SentSermon& sermon) {
  Json object = {{"fingerprint", sermon.fingerprint},
                 {"sermonVideoID", sermon.sermonVideoID},
                 {"sermonID", sermon.sermonID},
                 {"sentAt", sermon.sentAt.secondsSinceReferenceDate}};
  if (sermon.start) object["start"] = *sermon.start;
  if (sermon.end) object["end"] = *sermon.end;
  object["status"] = SentSermon::text(sermon.status);
  return object;
}

std::optional<SentSermon> decodedSermon(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  auto fingerprint = text(object, "fingerprint");
  auto sermonVideoID = text(object, "sermonVideoID");
  auto sermonID = text(object, "sermonID");
  const auto sentAt = date(object, "sentAt");
  const auto start = optionalNumber(object, "start");
  const auto end = optionalNumber(object, "end");
  const auto statusText = text(object, "status");
  // The status is stored as text; one that statusOf gives no value for refuses the whole sermon,
  // just as a missing fingerprint does.
  const auto status = statusText ? SentSermon::statusOf(*statusText) : std::nullopt;
  if (!fingerprint || !sermonVideoID || !sermonID || !sentAt || !start || !end || !status) {
    return std::nullopt;
  }
  return SentSermon{std::move(*fingerprint),
                    std::move(*sermonVideoID),
                    std::move(*sermonID),
                    *sentAt,
                    *start,
                    *end,
                    *status};
}

// The marks of the file; empty when it is missing or any mark of it does not read.
std::vector<Mark> readMarks(const std::filesystem::path& file) {
  const auto document = parsed(file);
  if (!document || !document->is_array()) return {};
  std::vector<Mark> marks;
  for (const auto& item : *document) {
    // One bad item gives up the entire list. A member added to the format must therefore be
    // optional when read, as made is, or files written before it would read as empty.
    if (!item.is_object()) return {};
    auto churchID = text(item, "churchID");
    const auto sermon = item.find("sermon");
    if (!churchID || sermon == item.end()) return {};
    auto decoded = decodedSermon(*sermon);
    if (!decoded) return {};
    std::optional<Platform::Date> made;
    // date gives nothing both for a missing member and for one of the wrong type, so presence is
    // asked first: a mark without made is accepted, one with a malformed made is not.
    if (item.contains("made")) {
      made = date(item, "made");
      if (!made) return {};
    }
    marks.push_back({std::move(*churchID), std::move(*decoded), made});
  }
  return marks;
}

void writeMarks(const std::filesystem::path& file, const std::vector<Mark>& marks) {
  Json document = Json::array();
  for (const auto& mark : marks) {
    Json item = {{"churchID", mark.churchID}, {"sermon", encoded(mark.sermon)}};
    if (mark.made) item["made"] = mark.made->secondsSinceReferenceDate;
    document.push_back(std::move(item));
  }
  try {
    SmallFile::write(file, document.dump());
  } catch (const Json::exception&) {
    // Text that is not UTF-8 cannot be written as JSON: the file stays as it was.
  }
}

std::string decimal(double value) {
  char digits[64];
  // Fixed notation without a precision gives the shortest digits that read back as the same
  // double; a whole number then gets ".0", so 1700000000 becomes "1700000000.0".
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  std::string text(digits, written.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace

SentMarks::SentMarks(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SentMarks::cacheFile() const {
  return file_.parent_path() / "fingerprints.json";
}

std::vector<SentSermon> SentMarks::sermons(const std::string& churchID) const {
  std::vector<SentSermon> found;
  for (auto& mark : readMarks(file_)) {
    if (mark.churchID == churchID) found.push_back(std::move(mark.sermon));
  }
  // Newest first; the stable sort leaves sermons sent at the same instant in the file's order.
  std::stable_sort(found.begin(), found.end(),
                   [](const SentSermon& a, const SentSermon& b) { return a.sentAt > b.sentAt; });
  return found;
}

void SentMarks::add(const SentSermon& sermon, const std::string& churchID,
                    Platform::Date now) const {
  // The turn comes before the read and lasts through the write: otherwise a mark stored by another
  // holder in between would be overwritten.
  const auto turn = FileTurns::take(file_);
  auto marks = readMarks(file_);
  // A video added again replaces its earlier mark, whichever church that was under.
  std::erase_if(marks, [&sermon](const Mark& mark) {
    return mark.sermon.sermonVideoID == sermon.sermonVideoID;
  });
  marks.push_back({churchID, sermon, now});
  writeMarks(file_, marks);
}

void SentMarks::merge(const std::vector<SentSermon>& rows, const std::vector<std::string>& asked,
                      Platform::Date askedAt, const std::string& churchID) const {
  const std::set<std::string> askedSet(asked.begin(), asked.end());
  std::set<std::string> answered;
  for (const auto& row : rows) answered.insert(row.sermonVideoID);
  const auto turn = FileTurns::take(file_);
  auto marks = readMarks(file_);
  // A mark goes only when it is this church's, its fingerprint was asked about, and the answer
  // either holds its video or leaves out a mark not made since the question. Asked at 100, an
  // unanswered mark made at 105 stays, since the service may not have known it yet; one made at
  // 95, or without made, goes.
  std::erase_if(marks, [&](const Mark& mark) {
    const bool kept =
        mark.churchID != churchID || askedSet.empty() ||
        !askedSet.contains(mark.sermon.fingerprint) ||
        (!answered.contains(mark.sermon.sermonVideoID) && mark.made && *mark.made >= askedAt);
    return !kept;
  });
  for (const auto& row : rows) marks.push_back({churchID, row, std::nullopt});
  writeMarks(file_, marks);
}

// Path, size and modification time form the key, as in "/a/b.mov|1048576|1700000000.5", so a file
// whose size or time changed misses the cache and is hashed anew.
std::string SentMarks::cacheKey(const std::filesystem::path& recording,
                                std::optional<std::uint64_t> size,
                                std::optional<double> modifiedUnixSeconds) {
  return recording.string() + "|" + std::to_string(size.value_or(0)) + "|" +
         decimal(modifiedUnixSeconds.value_or(0));
}

std::optional<std::string> SentMarks::fingerprint(const std::filesystem::path& recording) const {
  std::optional<std::uint64_t> size;
  std::optional<double> modified;
  struct stat status {};
  if (::stat(recording.c_str(), &status) == 0) {
    size = static_cast<std::uint64_t>(status.st_size);
    modified = static_cast<double>(status.st_mtim.tv_sec) +
               static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
  }
  const auto key = cacheKey(recording, size, modified);
  const auto cacheFile = this->cacheFile();
  {
    const auto cache = parsed(cacheFile);
    if (cache && cache->is_object()) {
      if (auto known = text(*cache, key.c_str())) return known;
    }
  }
  // Hashing can read megabytes, so it runs before the turn is taken and holds up no other user of
  // the cache.
  auto computed = RecordingFingerprint::of(recording);
  if (!computed) return std::nullopt;
  const auto turn = FileTurns::take(cacheFile);
  // Read again under the turn, to keep entries stored while the hash was being computed.
  auto cache = parsed(cacheFile);
  if (!cache || !cache->is_object()) cache = Json::object();
  (*cache)[key] = *computed;
  try {
    SmallFile::write(cacheFile, cache->dump());
  } catch (const Json::exception&) {
    // A path that is not UTF-8 cannot be a JSON key: the fingerprint is not remembered.
  }
  return std::move(*computed);
}

}  // namespace Pellora
