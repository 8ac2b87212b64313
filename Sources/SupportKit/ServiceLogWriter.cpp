/*
 * Appends lines through one descriptor and keeps a byte count beside it, which decides when to
 * roll and where to cut back a partial write. Rolling leaves the descriptor closed, and write then
 * opens the new current file.
 */
#include "SupportKit/ServiceLogWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Platform/Files/WriteFully.h"

namespace SupportKit {

ServiceLogWriter::ServiceLogWriter(std::filesystem::path file, std::filesystem::path rolled,
                                   std::int64_t maxBytes)
    : file_(std::move(file)), rolled_(std::move(rolled)), maxBytes_(maxBytes) {}

ServiceLogWriter::~ServiceLogWriter() { close(); }

Platform::Expected<void> ServiceLogWriter::open() {
  // O_APPEND puts each write at the file's present end, so nothing has to seek after a cut.
  const int handle = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (handle < 0)
    return Platform::failedWithSystemError(errno, "The log file could not be opened.");
  const off_t end = ::lseek(handle, 0, SEEK_END);
  if (end < 0) {
    // Closing may overwrite errno, so it is saved first.
    const int error = errno;
    ::close(handle);
    return Platform::failedWithSystemError(error, "The log file could not be read to its end.");
  }
  handle_ = handle;
  bytes_ = end;
  return {};
}

Platform::Expected<void> ServiceLogWriter::write(std::string_view line) {
  const auto size = static_cast<std::int64_t>(line.size());
  // With maxBytes 100 and 90 bytes in the file, a line of 10 still fits and one of 11 rolls.
  if (handle_ >= 0 && bytes_ > 0 && bytes_ + size > maxBytes_) roll();
  if (handle_ < 0) {
    if (auto opened = open(); !opened) return opened;
  }
  if (brokenLine_) {
    if (auto ended = writeAll("\n"); !ended) return ended;
    bytes_ += 1;
    brokenLine_ = false;
  }
  if (auto written = writeAll(line); !written) return written;
  bytes_ += size;
  return {};
}

Platform::Expected<void> ServiceLogWriter::writeAll(std::string_view bytes) {
  std::size_t done = 0;
  Platform::Expected<void> written = Platform::writeFully(handle_, bytes, &done);
  if (written) return written;
  // Take back what got through; when the file cannot be cut, the next line ends this one.
  if (done > 0) {
    // bytes_ still holds the length before this write, because write adds to it only after
    // success. If 4 bytes got through after 90, the file is cut to 90, or else counted as 94.
    if (::ftruncate(handle_, static_cast<off_t>(bytes_)) != 0) {
      bytes_ += static_cast<std::int64_t>(done);
      brokenLine_ = true;
    }
  }
  return written;
}

void ServiceLogWriter::synchronize() {
  if (handle_ >= 0) ::fsync(handle_);
}

void ServiceLogWriter::roll() {
  close();
  ::unlink(rolled_.c_str());
  ::rename(file_.c_str(), rolled_.c_str());
}

void ServiceLogWriter::close() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
}

}  // namespace SupportKit
