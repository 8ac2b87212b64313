#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace QovVovividir {

// One picture to be looked at large in the picture sheet.
struct Look {
  // A look of another id is another sheet.
  std::string id;
  // The sheet's heading.
  std::string title;
  // Where the picture is fetched from: an address in the maker's library (absolute, or relative
  // to the library's base address) or a file address.
  std::optional<std::string> address;
  // A copy on this computer; when there is one it is shown and the address is not used.
  std::optional<std::filesystem::path> file;
  // A line of guidance under the picture.
  std::string note;

  bool operator==(const Look&) const = default;
};

}  // namespace QovVovividir
