/*
 * Turns a log record into journal fields and sends them in one call, falling back to standard
 * error when the socket check or the send itself fails.
 */
#include "Platform/Log/JournalSink.h"

#include <sys/uio.h>
#include <syslog.h>
#include <systemd/sd-journal.h>
#include <unistd.h>

#include <array>
#include <string>

namespace Platform {

namespace {

int priority(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return LOG_DEBUG;
    case LogLevel::info:
      return LOG_INFO;
    case LogLevel::notice:
      return LOG_NOTICE;
    case LogLevel::error:
      return LOG_ERR;
    case LogLevel::fault:
      return LOG_CRIT;
  }
  // Reached only by a value outside the enumerators, which then counts as a notice.
  return LOG_NOTICE;
}

// The iovec points into the text without copying it, so the string must stay alive and unchanged
// until the send returns. The length is explicit, so no terminator goes along.
iovec field(std::string& text) { return iovec{text.data(), text.size()}; }

}  // namespace

bool JournalSink::isRunning() { return ::access("/run/systemd/journal/socket", W_OK) == 0; }

void JournalSink::write(const LogRecord& record) {
  // The journal client drops a message silently when no journal listens, so look first.
  if (!isRunning()) {
    fallback_.write(record);
    return;
  }
  std::string message = "MESSAGE=" + record.message;
  std::string level = "PRIORITY=" + std::to_string(priority(record.level));
  std::string subsystem = "SUBSYSTEM=" + record.subsystem;
  std::string category = "CATEGORY=" + record.category;
  std::array<iovec, 4> fields{field(message), field(level), field(subsystem), field(category)};
  if (sd_journal_sendv(fields.data(), static_cast<int>(fields.size())) < 0) {
    fallback_.write(record);
  }
}

}  // namespace Platform
