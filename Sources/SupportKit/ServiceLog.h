#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Codec.h"
#include "SupportKit/ServiceLogWriter.h"

namespace SupportKit {

// One service run's log: a file of JSON lines, one record a line, each
//   {"kind":…,"t":"2025-01-05T10:15:30.250Z","value":…}
// with keys sorted at every level, "/" unescaped and the texts redacted. The current file rolls
// into a single predecessor ("<name>.1.log") when it would grow past maxBytes, and the folder
// keeps the newest runs. Shared by every writer of the run; record from any thread.
class ServiceLog {
 public:
  enum class Kind { operation, engine, output, counters, heat, power, note };
  static std::string_view name(Kind kind);

  // Makes the folder when needed and opens the run's file in it: the run name with every
  // character other than a letter, a number, "-", "_", " " and "," replaced by "-", then ".log".
  // A file left by an earlier start of the app is appended to. A run of the same name opened
  // before by this process (two runs in one second) gets a file of its own: "-2", "-3", … are
  // added to the name. Then the folder is pruned to the newest `keepRuns` runs. Fails, with
  // the system's error, when the folder or the file cannot be made, opened or read to its end.
  static Platform::Expected<std::shared_ptr<ServiceLog>> open(const std::filesystem::path& folder,
                                                              const std::string& run,
                                                              std::int64_t maxBytes,
                                                              std::int64_t keepRuns);

  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  // Returns at once: the line is encoded, redacted and written later, in call order, on the
  // queue "Tessary service log". A line that cannot be encoded or written is counted and lost.
  template <class Value>
  void record(Kind kind, Value value, Platform::Date at) {
    enqueue(kind, at, [value = std::move(value)]() -> StreamBase::Json {
      if constexpr (std::is_same_v<Value, StreamBase::Json>) {
        return value;
      } else {
        return StreamBase::encodeJson(value);
      }
    });
  }

  // Returns once every line recorded before the call is in the file and the file was asked to
  // reach storage. Not from the log's own queue.
  void flush();

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path rolled() const { return rolledFile(file_); }
  std::int64_t droppedLines() const { return dropped_.load(); }

  // The current file of the run whose log was written last in the folder, if any.
  static std::optional<std::filesystem::path> newest(const std::filesystem::path& folder);

  // The last `bytes` bytes (0 or more) of a run's log, its rolled predecessor included, as text
  // starting at a whole line when it was cut; the read's failure when the current file cannot
  // be read.
  static Platform::Expected<std::string> tail(const std::filesystem::path& file,
                                              std::int64_t bytes);

  // The run's file name: its name with the characters outside the kept set replaced by "-".
  static std::string fileName(std::string_view run);

  // A line as the log writes it, line feed included; nothing when the value cannot be encoded.
  static std::optional<std::string> line(Kind kind, Platform::Date at,
                                         const StreamBase::Json& value);

 private:
  ServiceLog(std::filesystem::path file, std::int64_t maxBytes);

  void enqueue(Kind kind, Platform::Date at, std::function<StreamBase::Json()> encode);
  static std::filesystem::path rolledFile(const std::filesystem::path& file);
  static std::filesystem::path current(const std::filesystem::path& file);

  const std::filesystem::path file_;
  ServiceLogWriter writer_;  // touched only on queue_
  std::atomic<std::int64_t> dropped_{0};
  Platform::SerialQueue queue_{"Tessary service log", Platform::QualityOfService::utility};
};

}  // namespace SupportKit

template <>
inline constexpr auto StreamBase::caseTexts<SupportKit::ServiceLog::Kind> = [] {
  using Kind = SupportKit::ServiceLog::Kind;
  return StreamBase::makeCaseTexts<Kind>("Kind", {{Kind::operation, "operation"},
                                                  {Kind::engine, "engine"},
                                                  {Kind::output, "output"},
                                                  {Kind::counters, "counters"},
                                                  {Kind::heat, "heat"},
                                                  {Kind::power, "power"},
                                                  {Kind::note, "note"}});
}();
