#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "StreamBase/Coding/Json.h"

namespace SetupStore {

// The user's per-computer settings: named, typed values in one JSON file, by default
// "$XDG_CONFIG_HOME/Tessary/defaults.json" (or ~/.config/Tessary/defaults.json). Each value is
// an object naming its type, {"data": "<Base64>"}, {"string": "…"}, {"integer": 3} or
// {"boolean": true}. Values of other forms are kept in the file as they are, and read as absent.
//
// The file is read once, at the first call; every change is written at once, crash-safely.
// A file that does not parse reads as empty, and is moved aside (to "defaults.json.unreadable",
// numbered when taken) before the next write replaces it, never deleted. Safe from any thread;
// the writes block their caller.
class Defaults {
 public:
  struct Data {
    std::string bytes;
    bool operator==(const Data&) const = default;
  };
  using Value = std::variant<Data, std::string, std::int64_t, bool>;

  explicit Defaults(std::filesystem::path file,
                    Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  static std::filesystem::path standardFile();

  // The value under the key, absent when there is none or it has a form not listed above.
  std::optional<Value> value(std::string_view key);
  // The same, as the file holds it now: one look at the file's status, and a fresh read when the
  // file changed since it was last read (another program, or the computer's administrator,
  // wrote it). The values this object wrote are in the file already.
  std::optional<Value> currentValue(std::string_view key);
  // Stores the value under the key, or removes the key when given none.
  Platform::Expected<void> set(std::string_view key, const std::optional<Value>& value);

  // The value under the key as the file holds it, of any form; absent when there is none. With
  // `setStored`, a value of a form not listed above can be kept under another key before its
  // own is replaced.
  std::optional<StreamBase::Json> stored(std::string_view key);
  Platform::Expected<void> setStored(std::string_view key, const StreamBase::Json& stored);

  const std::filesystem::path& file() const { return file_; }

 private:
  // What tells one state of the file from the next: a replaced file is a new file.
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNanoseconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };

  FileStamp stamp() const;
  void loadOnce();
  void load();
  Platform::Expected<void> setAsideUnreadableFile();
  // Writes the values with one key changed (removed when none); the lock is held.
  Platform::Expected<void> write(std::string_view key,
                                 const std::optional<StreamBase::Json>& stored);

  const std::filesystem::path file_;
  Platform::FileSystem& files_;
  std::mutex lock_;
  bool loaded_ = false;
  FileStamp loadedStamp_;
  bool unreadable_ = false;
  StreamBase::Json values_ = StreamBase::Json::object();
};

}  // namespace SetupStore
