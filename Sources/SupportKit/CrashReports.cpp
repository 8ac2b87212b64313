/*
 * Stores diagnostic payloads as files and passes them on. The subscription's handler calls
 * didReceive(), which runs store() and then the callback for each payload in turn. store() creates
 * the folder, writes through a temporary file and prunes the older reports. File errors are
 * dropped along the way, so a full disk costs the file but not the callback.
 */
#include "SupportKit/CrashReports.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "Platform/Files/WriteFully.h"
#include "Platform/Random/Uuid.h"
#include "SupportKit/DateText.h"
#include "SupportKit/Files.h"

namespace SupportKit {

namespace fs = std::filesystem;

namespace {

// Writes a temporary file beside the target and renames it into place, so that a reader never
// sees half a report. Failures are passed over.
void writeAtomically(const fs::path& file, const std::string& bytes) {
  // It lies in the target's folder because rename() works only within one file system. Its
  // extension is ".tmp", so listing and pruning by "json" pass it over.
  const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".tmp");
  const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (handle < 0) return;
  const bool written = Platform::writeFully(handle, bytes).has_value();
  // close() can report a write error that surfaced late, so its result counts too. It stands on
  // its own line so that the handle is closed even after a failed write.
  const bool closed = ::close(handle) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
  }
}

}  // namespace

CrashReports::CrashReports(fs::path folder, std::int64_t keep, Received received,
                           Platform::CrashDiagnostics& source)
    : folder_(std::move(folder)),
      keep_(keep),
      received_(std::move(received)),
      subscription_(
          source.subscribe([this](const std::vector<Platform::DiagnosticPayload>& payloads) {
            // This can run before the constructor returns, so folder_, keep_ and received_ have to
            // be initialised ahead of the subscription.
            didReceive(payloads);
          })) {}

void CrashReports::didReceive(const std::vector<Platform::DiagnosticPayload>& payloads) {
  for (const Platform::DiagnosticPayload& payload : payloads) {
    store(payload.json, payload.timeStampEnd);
    if (received_) received_(payload.json);
  }
}

void CrashReports::store(const std::string& json, Platform::Date ended) {
  std::error_code ignored;
  fs::create_directories(folder_, ignored);
  // The random part keeps apart payloads whose time spans end in the same second.
  const std::string name =
      DateText::basic(ended) + "-" + Platform::newUuidText().substr(0, 8) + ".crash.json";
  writeAtomically(folder_ / name, json);
  // A negative keep_ counts as 0, which deletes the new report as well; cast directly, -1 would
  // become a huge size and nothing would be pruned.
  Files::prune(folder_, "json", static_cast<std::size_t>(std::max<std::int64_t>(keep_, 0)));
}

std::vector<std::string> CrashReports::names(const fs::path& folder) {
  std::vector<std::string> result;
  // The order comes from the files' modification times, not from the dates in their names.
  for (const fs::path& file : Files::newestFirst(folder, "json")) {
    result.push_back(file.filename().string());
  }
  return result;
}

}  // namespace SupportKit
