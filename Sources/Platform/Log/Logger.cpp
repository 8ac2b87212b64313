/*
 * Passes each message through its logger's filter and hands the result, with the logger's two
 * names, to the sink in use at that moment.
 */
#include "Platform/Log/Logger.h"

#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/Log/LogSink.h"

namespace Platform {

std::string_view name(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return "debug";
    case LogLevel::info:
      return "info";
    case LogLevel::notice:
      return "notice";
    case LogLevel::error:
      return "error";
    case LogLevel::fault:
      return "fault";
  }
  return "notice";
}

Logger::Logger(std::string subsystem, std::string category, Filter filter)
    : subsystem_(std::move(subsystem)), category_(std::move(category)), filter_(filter) {
  // Checked once here because `log` calls the pointer without looking.
  TESSARY_PRECONDITION(filter != nullptr, "a logger filters every message");
}

void Logger::log(LogLevel level, std::string_view message) const {
  // Only the message is filtered; subsystem and category go out as given.
  currentLogSink()->write(LogRecord{subsystem_, category_, level, filter_(message)});
}

}  // namespace Platform
