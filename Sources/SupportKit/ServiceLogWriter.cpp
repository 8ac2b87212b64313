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

void ServiceLogWriter::open(std::error_code& error) {
  error.clear();
  const int handle = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (handle < 0) {
    error.assign(errno, std::generic_category());
    return;
  }
  const off_t end = ::lseek(handle, 0, SEEK_END);
  if (end < 0) {
    error.assign(errno, std::generic_category());
    ::close(handle);
    return;
  }
  handle_ = handle;
  bytes_ = end;
}

bool ServiceLogWriter::write(std::string_view line) {
  const auto size = static_cast<std::int64_t>(line.size());
  if (handle_ >= 0 && bytes_ > 0 && bytes_ + size > maxBytes_) roll();
  if (handle_ < 0) {
    std::error_code error;
    open(error);
    if (error) return false;
  }
  if (brokenLine_) {
    if (!writeAll("\n")) return false;
    bytes_ += 1;
    brokenLine_ = false;
  }
  if (!writeAll(line)) return false;
  bytes_ += size;
  return true;
}

bool ServiceLogWriter::writeAll(std::string_view bytes) {
  const std::size_t done = Platform::writeFully(handle_, bytes);
  if (done == bytes.size()) return true;
  // Take back what got through; when the file cannot be cut, the next line ends this one.
  if (done > 0) {
    if (::ftruncate(handle_, static_cast<off_t>(bytes_)) != 0) {
      bytes_ += static_cast<std::int64_t>(done);
      brokenLine_ = true;
    }
  }
  return false;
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
