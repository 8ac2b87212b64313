#pragma once

#include <string>

#include "Platform/Log/LogSink.h"

namespace Platform {

// Writes each record as one line on standard error, where no journal runs:
//   [subsystem:category] level: message
class StandardErrorSink : public LogSink {
 public:
  void write(const LogRecord& record) override;

  static std::string line(const LogRecord& record);
};

}  // namespace Platform
