/*
 * Builds the text of a desktop entry in memory and, as a separate step, writes such a text to the
 * user's applications folder.
 */
#include "Platform/WebAuth/DesktopEntry.h"

#include <fstream>
#include <system_error>

#include "Platform/Files/UserFolders.h"

namespace Platform::DesktopEntry {

std::string text(std::string_view name, std::string_view executable, std::string_view scheme) {
  std::string entry = "[Desktop Entry]\n";
  entry += "Type=Application\n";
  entry += "Name=" + std::string(name) + "\n";
  // The desktop replaces %u with the one address being opened.
  entry += "Exec=" + std::string(executable) + " %u\n";
  entry += "Terminal=false\n";
  entry += "Categories=AudioVideo;Video;\n";
  entry += "MimeType=x-scheme-handler/" + std::string(scheme) + ";\n";
  return entry;
}

Expected<std::filesystem::path> install(const std::string& fileName, const std::string& entry) {
  const auto folder = dataHome() / "applications";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return failed(error, "The applications folder could not be made.");
  const auto file = folder / fileName;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << entry;
  // Closing flushes what is still buffered, so it comes before the check. The stream keeps earlier
  // errors, and this one test covers opening, writing and closing.
  out.close();
  if (!out) {
    return failed(std::make_error_code(std::errc::io_error),
                  "The desktop entry could not be written.");
  }
  return file;
}

}  // namespace Platform::DesktopEntry
