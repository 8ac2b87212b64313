#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "Platform/Base/Failure.h"

namespace SupportKit {

// The file side of a service log: appends whole lines to the current file and rolls it into
// its predecessor. Not thread-safe: the log uses it on its queue only.
class ServiceLogWriter {
 public:
  ServiceLogWriter(std::filesystem::path file, std::filesystem::path rolled, std::int64_t maxBytes);
  ~ServiceLogWriter();
  ServiceLogWriter(const ServiceLogWriter&) = delete;
  ServiceLogWriter& operator=(const ServiceLogWriter&) = delete;

  // Creates the current file when missing and opens it at its end; the end is the byte count.
  // A failure is the system's error.
  Platform::Expected<void> open();

  // Writes one line (its line feed included), rolling first when it would take the file past
  // maxBytes (never before the first line of an empty file). A line written only in part is
  // taken back, so the next one starts a line of its own; the failure is the system's error.
  Platform::Expected<void> write(std::string_view line);

  // Asks for the written lines to reach storage; errors are passed over.
  void synchronize();

 private:
  void roll();
  void close();
  Platform::Expected<void> writeAll(std::string_view bytes);

  const std::filesystem::path file_;
  const std::filesystem::path rolled_;
  const std::int64_t maxBytes_;
  int handle_ = -1;
  std::int64_t bytes_ = 0;
  // Set when part of a failed line stays in the file: the next line then ends it first.
  bool brokenLine_ = false;
};

}  // namespace SupportKit
