#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Log/LogSink.h"

namespace TestSupport {

// Takes every system-log record of the process while it lives, in place of the journal or
// standard error, and puts the previous sink back at its end.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Platform::LogRecord> records() const;

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  std::shared_ptr<Platform::LogSink> previous_;
};

}  // namespace TestSupport
