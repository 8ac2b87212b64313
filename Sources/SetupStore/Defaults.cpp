/*
 * Keeps typed settings in one JSON file, with its parsed object cached in values_. The first
 * access loads the file; value and stored then answer from the cache, while currentValue first
 * reloads if the file's stamp has changed. A write changes a copy of the cache, writes the whole
 * file and only then adopts the copy. The public reads and writes take lock_, which guards the
 * cache and its flags. Entries stay raw JSON until asked for, so one that valueOf cannot read
 * still survives a write of another key.
 */
#include "SetupStore/Defaults.h"

#include <sys/stat.h>

#include <cstdint>
#include <exception>

#include "Platform/Base/Base64.h"
#include "Platform/Files/UserFolders.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/DurableWrite.h"

namespace SetupStore {

namespace fs = std::filesystem;

namespace {

// A settings file larger than this is no settings file of ours.
constexpr std::size_t largestDefaultsFile = 4 * 1024 * 1024;

// An entry is an object whose single member names its type, such as {"integer": 5}. A wrong type
// name, mismatched content or a second member makes it read as absent.
std::optional<Defaults::Value> valueOf(const StreamBase::Json& stored) {
  if (!stored.is_object() || stored.size() != 1) return std::nullopt;
  const auto only = stored.begin();
  const std::string& type = only.key();
  const StreamBase::Json& content = only.value();
  if (type == "data" && content.is_string()) {
    if (auto bytes = Platform::base64Decoded(content.get<std::string>())) {
      return Defaults::Data{std::move(*bytes)};
    }
  } else if (type == "string" && content.is_string()) {
    return content.get<std::string>();
  } else if (type == "integer" && (content.is_number_integer() || content.is_number_unsigned())) {
    // A value above INT64_MAX, such as 9223372036854775808, reads as absent instead of turning
    // negative in the conversion.
    if (content.is_number_unsigned() &&
        content.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return content.get<std::int64_t>();
  } else if (type == "boolean" && content.is_boolean()) {
    return content.get<bool>();
  }
  return std::nullopt;
}

StreamBase::Json storedForm(const Defaults::Value& value) {
  StreamBase::Json stored = StreamBase::Json::object();
  if (const auto* data = std::get_if<Defaults::Data>(&value)) {
    stored["data"] = Platform::base64Encoded(data->bytes);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    stored["string"] = *text;
  } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    stored["integer"] = *integer;
  } else {
    stored["boolean"] = std::get<bool>(value);
  }
  return stored;
}

}  // namespace

Defaults::Defaults(fs::path file, Platform::FileSystem& files)
    : file_(std::move(file)), files_(files) {}

fs::path Defaults::standardFile() { return Platform::configHome() / "Tessary" / "defaults.json"; }

// A file that cannot be examined gets the default stamp, so its appearing or vanishing also shows
// as a change.
Defaults::FileStamp Defaults::stamp() const {
  struct stat status {};
  if (::stat(file_.c_str(), &status) != 0) return {};
  const auto nanoseconds = [](const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  // Device and inode reveal a file replaced by another, even one of equal size and modification
  // time.
  return {true,
          static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size),
          nanoseconds(status.st_ctim),
          nanoseconds(status.st_mtim)};
}

void Defaults::loadOnce() {
  if (loaded_) return;
  load();
}

void Defaults::load() {
  // Set before the read, so a failed load is not tried again by loadOnce.
  loaded_ = true;
  // Taken before the read: if the file changes in between, the old stamp no longer matches and the
  // next currentValue loads again. Stamped afterwards, that change could go unnoticed.
  loadedStamp_ = stamp();
  values_ = StreamBase::Json::object();
  unreadable_ = false;
  const Platform::Expected<std::string> bytes = files_.readWholeFile(file_, largestDefaultsFile);
  if (!bytes) {
    // A missing file is the usual first start; any other failure keeps the file for a person to
    // look at, as one that does not parse.
    unreadable_ = bytes.error().code != std::errc::no_such_file_or_directory;
    return;
  }
  try {
    StreamBase::Json parsed = StreamBase::parseJson(*bytes);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
  } catch (const StreamBase::DecodingError&) {
  }
  // Reached by text that does not parse and by valid JSON that is no object, such as an array;
  // values_ stays empty in both cases.
  unreadable_ = true;
}

std::optional<Defaults::Value> Defaults::value(std::string_view key) {
  const std::lock_guard hold(lock_);
  loadOnce();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return valueOf(*found);
}

std::optional<Defaults::Value> Defaults::currentValue(std::string_view key) {
  const std::lock_guard hold(lock_);
  if (!loaded_ || stamp() != loadedStamp_) load();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return valueOf(*found);
}

// Tries the suffix .unreadable, then .unreadable.2 up to .unreadable.1000, moving on only when the
// name is taken, so no earlier file is overwritten. If the file is already gone, there is nothing
// to keep and that counts as success.
Platform::Expected<void> Defaults::setAsideUnreadableFile() {
  fs::path aside = file_;
  aside += ".unreadable";
  for (int number = 2;; ++number) {
    const Platform::Expected<void> moved = files_.moveWithoutReplacing(file_, aside);
    if (moved || moved.error().code == std::errc::no_such_file_or_directory) return {};
    if (moved.error().code != std::errc::file_exists || number > 1000) return moved;
    aside = file_;
    aside += ".unreadable." + std::to_string(number);
  }
}

Platform::Expected<void> Defaults::set(std::string_view key, const std::optional<Value>& value) {
  const std::lock_guard hold(lock_);
  return write(key, value ? std::optional(storedForm(*value)) : std::nullopt);
}

std::optional<StreamBase::Json> Defaults::stored(std::string_view key) {
  const std::lock_guard hold(lock_);
  loadOnce();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return *found;
}

Platform::Expected<void> Defaults::setStored(std::string_view key, const StreamBase::Json& stored) {
  const std::lock_guard hold(lock_);
  return write(key, stored);
}

// Needs lock_ held by the caller. No stored form means the key is removed; the file is written
// even if the key was not there.
Platform::Expected<void> Defaults::write(std::string_view key,
                                         const std::optional<StreamBase::Json>& stored) {
  loadOnce();
  StreamBase::Json changed = values_;
  if (stored) {
    changed[std::string(key)] = *stored;
  } else {
    changed.erase(std::string(key));
  }
  // The unreadable file must be out of the way before the new one takes its path, so a failed move
  // ends the write with that file still in place.
  if (unreadable_) {
    if (auto made = files_.createFolders(file_.parent_path()); !made) return made;
    if (auto moved = setAsideUnreadableFile(); !moved) return moved;
    unreadable_ = false;
  }
  std::string text;
  try {
    text =
        StreamBase::jsonText(changed, StreamBase::KeyOrder::sorted, StreamBase::Layout::indented);
  } catch (const std::exception& error) {  // a text that is not UTF-8
    return Platform::failed(std::make_error_code(std::errc::invalid_argument), error.what());
  }
  if (auto written = StreamBase::DurableWrite::write(text, file_, files_); !written) return written;
  // Adopted only after the file is written, so on a failure the cache keeps its former values.
  // loadedStamp_ stays as it was, so the next currentValue reads the new file.
  values_ = std::move(changed);
  return {};
}

}  // namespace SetupStore
