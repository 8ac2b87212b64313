#pragma once

#include "Platform/Log/LogSink.h"
#include "Platform/Log/StandardErrorSink.h"

namespace Platform {

// Sends each record to the systemd journal with the fields SUBSYSTEM and CATEGORY beside the
// message and its priority. While no journal listens, or when it refuses a record, the
// record goes to standard error instead.
class JournalSink : public LogSink {
 public:
  void write(const LogRecord& record) override;

  // Whether a journal listens on this machine.
  static bool isRunning();

 private:
  StandardErrorSink fallback_;
};

}  // namespace Platform
