#pragma once

#include <string>
#include <string_view>

namespace Platform {

// How much a message matters, from chatter to a failure that needs a person.
enum class LogLevel { debug, info, notice, error, fault };

std::string_view name(LogLevel level);

// One message of the system log, after its logger's filter.
struct LogRecord {
  std::string subsystem;
  std::string category;
  LogLevel level = LogLevel::notice;
  std::string message;

  bool operator==(const LogRecord&) const = default;
};

// A named voice in the system log: one subsystem for the whole app, one category per module.
// Every message first passes the logger's filter (the app's redaction), so no caller can put
// a secret into the log by forgetting to clean it. Loggers are values; use them from any thread.
class Logger {
 public:
  using Filter = std::string (*)(std::string_view);

  Logger(std::string subsystem, std::string category, Filter filter);

  const std::string& subsystem() const { return subsystem_; }
  const std::string& category() const { return category_; }

  void log(LogLevel level, std::string_view message) const;
  void debug(std::string_view message) const { log(LogLevel::debug, message); }
  void info(std::string_view message) const { log(LogLevel::info, message); }
  void notice(std::string_view message) const { log(LogLevel::notice, message); }
  void error(std::string_view message) const { log(LogLevel::error, message); }
  void fault(std::string_view message) const { log(LogLevel::fault, message); }

 private:
  std::string subsystem_;
  std::string category_;
  Filter filter_;
};

}  // namespace Platform
