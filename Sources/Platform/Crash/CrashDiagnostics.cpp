/*
 * Passes the record of an earlier crash to subscribers, whether they come before or after it is
 * collected, as payloads stay in `collected_`. `mutex_` guards the two lists and is not held while
 * a receiver runs; each subscriber's own mutex keeps its deliveries one at a time.
 */
#include "Platform/Crash/CrashDiagnostics.h"

#include <system_error>

#include "Platform/Crash/CrashRecord.h"
#include "Platform/Crash/CrashRecorder.h"
#include "Platform/Files/ReadFile.h"

namespace Platform {

Expected<void> CrashDiagnostics::start(const std::filesystem::path& recordFile,
                                       const std::string& appVersion) {
  // Must come first: it reads and removes the file that the recorder is then installed on.
  collect(recordFile);
  return CrashRecorder::install(recordFile, appVersion);
}

void CrashDiagnostics::collect(const std::filesystem::path& recordFile) {
  const Expected<std::string> text = readWholeFile(recordFile);
  if (!text) return;
  std::error_code ignored;
  // Removed before parsing, so that a record that does not parse is not met again at the next
  // start.
  std::filesystem::remove(recordFile, ignored);
  const std::optional<CrashRecord> record = CrashRecord::parse(*text);
  if (!record) return;
  const std::vector<DiagnosticPayload> payloads{record->payload()};
  std::vector<std::shared_ptr<Subscriber>> listening;
  {
    const std::lock_guard guard(mutex_);
    // Storing and listing under one lock gives a subscriber who joins meanwhile the payload once:
    // from `collected_` or from this delivery.
    collected_.insert(collected_.end(), payloads.begin(), payloads.end());
    for (const auto& each : subscribers_) {
      if (auto subscriber = each.lock()) listening.push_back(std::move(subscriber));
    }
  }
  for (const auto& subscriber : listening) deliver(subscriber, payloads);
}

CrashDiagnostics::Subscription CrashDiagnostics::subscribe(Receiver receiver) {
  auto subscriber = std::make_shared<Subscriber>();
  subscriber->receiver = std::move(receiver);
  std::vector<DiagnosticPayload> onHand;
  {
    const std::lock_guard guard(mutex_);
    std::erase_if(subscribers_, [](const auto& each) { return each.expired(); });
    subscribers_.push_back(subscriber);
    onHand = collected_;
  }
  if (!onHand.empty()) deliver(subscriber, onHand);
  return Subscription(std::move(subscriber));
}

void CrashDiagnostics::deliver(const std::shared_ptr<Subscriber>& subscriber,
                               const std::vector<DiagnosticPayload>& payloads) {
  const std::lock_guard guard(subscriber->delivering);
  // The receiver runs with `delivering` locked, so it must not end its own subscription.
  if (subscriber->receiver) subscriber->receiver(payloads);
}

CrashDiagnostics& CrashDiagnostics::shared() {
  static CrashDiagnostics diagnostics;
  return diagnostics;
}

}  // namespace Platform
