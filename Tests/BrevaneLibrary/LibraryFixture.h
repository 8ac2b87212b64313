#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "LibraryServer.h"
#include "Platform/Crypto/Sha256.h"

namespace LibraryTests {

// The text with its percent-escapes decoded.
inline std::string unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%' && at + 2 < text.size()) {
      plain += static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else {
      plain += text[at];
    }
  }
  return plain;
}

// The query items of a request as the server saw them, their escapes decoded.
inline std::map<std::string, std::string> queryOf(const Server::Request& request) {
  std::map<std::string, std::string> items;
  const std::size_t mark = request.target.find('?');
  if (mark == std::string::npos) return items;
  std::string_view rest = std::string_view(request.target).substr(mark + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('&');
    const std::string_view item = rest.substr(0, end);
    const std::size_t equals = item.find('=');
    items[unescaped(item.substr(0, equals))] =
        equals == std::string_view::npos ? "" : unescaped(item.substr(equals + 1));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return items;
}

// A file the server hands out: its bytes at "/files/<name>", with the answer members that
// describe it.
struct ServedFile {
  std::string url;
  std::size_t bytes;
  std::string sha256;
};

inline ServedFile serve(LibraryServer& library, const std::string& name, std::string bytes) {
  const std::string path = "/files/" + name;
  ServedFile served{library.server.url(path), bytes.size(), Platform::sha256Hex(bytes)};
  library.server.answer(path, {200, std::move(bytes), "application/octet-stream", {}});
  return served;
}

// Whether any staging folder is left in the folder.
inline bool holdsStaging(const std::filesystem::path& folder) {
  if (!std::filesystem::exists(folder)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".new-")) return true;
  }
  return false;
}

}  // namespace LibraryTests
