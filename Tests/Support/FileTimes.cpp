#include "Support/FileTimes.h"

#include <fstream>
#include <stdexcept>

namespace TestSupport {

namespace {

// A moment well in the past, so that files a test writes without a date are newer.
const std::filesystem::file_time_type base =
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);

}  // namespace

void setModified(const std::filesystem::path& file, std::chrono::seconds offset) {
  std::filesystem::last_write_time(file, base + offset);
}

void writeFile(const std::filesystem::path& file, std::string_view contents,
               std::chrono::seconds offset) {
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  setModified(file, offset);
}

}  // namespace TestSupport
