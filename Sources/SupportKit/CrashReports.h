#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Crash/CrashDiagnostics.h"
#include "Platform/Crash/DiagnosticPayload.h"

namespace SupportKit {

// Keeps each diagnostic payload about an earlier run as a small JSON file in a folder of its
// own, named "<end of its time span, yyyyMMdd'T'HHmmss'Z'>-<8 hexadecimal digits>.crash.json",
// keeps only the newest `keep` files, and passes each payload on to `received`.
class CrashReports {
 public:
  using Received = std::function<void(const std::string& json)>;

  // Subscribes to the source at once; payloads on hand arrive before this returns, later ones
  // on the thread that delivers them. `received` must be safe to call from any thread.
  CrashReports(std::filesystem::path folder, std::int64_t keep, Received received = {},
               Platform::CrashDiagnostics& source = Platform::CrashDiagnostics::shared());
  CrashReports(const CrashReports&) = delete;
  CrashReports& operator=(const CrashReports&) = delete;

  // For each payload in order: store it, then pass it on. Nothing here fails: a folder or file
  // that cannot be written is passed over, and the payload still reaches `received`.
  void didReceive(const std::vector<Platform::DiagnosticPayload>& payloads);

  // The names of a folder's files with the extension "json", newest first.
  static std::vector<std::string> names(const std::filesystem::path& folder);

 private:
  void store(const std::string& json, Platform::Date ended);

  const std::filesystem::path folder_;
  const std::int64_t keep_;
  const Received received_;
  Platform::CrashDiagnostics::Subscription subscription_;  // last: it may deliver at once
};

}  // namespace SupportKit
