/*
 * Reads the command line as pairs of name and value, stopping at the first mistake with a sentence
 * for the user. When an option is repeated, the last value wins.
 */
#include "LocalServices/Arguments.h"

#include <charconv>
#include <string_view>

namespace LocalServices {

std::variant<Arguments, std::string> Arguments::read(int count, const char* const* values) {
  const std::string usage = "usage: local_services --folder DIR [--port N]";
  Arguments arguments;
  bool folderGiven = false;
  // Starts at 1 to skip the program's name.
  for (int at = 1; at < count; at += 2) {
    const std::string_view name = values[at];
    if (at + 1 >= count) return std::string(name) + " needs a value; " + usage;
    const std::string_view value = values[at + 1];
    if (name == "--folder" && !value.empty()) {
      arguments.folder = value;
      folderGiven = true;
    } else if (name == "--port") {
      const auto end = value.data() + value.size();
      const auto [stop, failure] = std::from_chars(value.data(), end, arguments.port);
      // The whole value must be digits in range: "80x" stops before its end, and 70000 fits an int
      // but is no port. An explicit 0 is refused too; a free port is had by leaving the option
      // out.
      if (failure != std::errc() || stop != end || arguments.port < 1 || arguments.port > 65535) {
        return "the port must be a number from 1 to 65535, not \"" + std::string(value) + "\"";
      }
    } else {
      return "unknown argument \"" + std::string(name) + "\"; " + usage;
    }
  }
  if (!folderGiven) return "no folder given; " + usage;
  return arguments;
}

}  // namespace LocalServices
