#include "Platform/Log/StandardErrorSink.h"

#include <unistd.h>

#include "Platform/Files/WriteFully.h"

namespace Platform {

std::string StandardErrorSink::line(const LogRecord& record) {
  std::string text = "[" + record.subsystem + ":" + record.category + "] ";
  text += name(record.level);
  text += ": ";
  text += record.message;
  text += '\n';
  return text;
}

void StandardErrorSink::write(const LogRecord& record) {
  // One write call per record, so that lines of several threads do not interleave.
  (void)writeFully(STDERR_FILENO, line(record));
}

}  // namespace Platform
