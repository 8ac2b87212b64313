#include "Platform/Log/StandardErrorSink.h"

#include <unistd.h>

#include <cerrno>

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
  const std::string text = line(record);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace Platform
