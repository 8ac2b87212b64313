#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Text/ValidText.h"
#include "Studio/After/ServiceHealth.h"

namespace Studio {

namespace fs = std::filesystem;

namespace {

// The whole file as UTF-8 text; nothing when it cannot be read, is larger than a log can be,
// or is not UTF-8. The size is taken from the open file, so a file swapped meanwhile cannot
// make the read larger.
std::optional<std::string> text(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> result;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uintmax_t>(status.st_size) <= ServiceHealth::largestLogBytes) {
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t read = 0;
    bool failed = false;
    while (read < bytes.size()) {
      const ssize_t got = ::read(descriptor, bytes.data() + read, bytes.size() - read);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      if (got <= 0) break;
      read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    if (!failed && Platform::validText(bytes) == bytes) result = std::move(bytes);
  }
  ::close(descriptor);
  return result;
}

void split(const std::string& text, std::vector<std::string>& into) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) into.emplace_back(text, start, end - start);
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> ServiceHealth::lines(const std::optional<fs::path>& log) {
  if (!log) return {};
  const std::optional<std::string> current = text(*log);
  if (!current) return {};
  fs::path rolled = *log;
  rolled.replace_extension("1.log");
  std::vector<std::string> found;
  if (const std::optional<std::string> earlier = text(rolled)) split(*earlier, found);
  split(*current, found);
  return found;
}

}  // namespace Studio
