#pragma once

#include <memory>

#include "Platform/Log/Logger.h"

namespace Platform {

// Where the records of every logger of the process go.
class LogSink {
 public:
  virtual ~LogSink() = default;
  // Called from any thread, possibly from several at once.
  virtual void write(const LogRecord& record) = 0;
};

// The sink in use: the journal when one is running, otherwise standard error.
std::shared_ptr<LogSink> currentLogSink();

// Puts another sink in place (a null pointer restores the default) and returns the one it
// replaces, so that a caller can put that back.
std::shared_ptr<LogSink> exchangeLogSink(std::shared_ptr<LogSink> sink);

}  // namespace Platform
