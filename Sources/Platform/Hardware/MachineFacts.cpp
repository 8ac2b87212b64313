/*
 * Fills the record from two sources: text files under the given root, and sysconf, which describes
 * the running machine whatever the root is. Each text has two candidate files, tried in order, and
 * a fallback when neither gives one. A fact that cannot be read therefore leaves a default, not an
 * error.
 */
#include "Platform/Hardware/MachineFacts.h"

#include <unistd.h>

#include <fstream>
#include <optional>

#include "Platform/Files/ReadFile.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// The bytes before the first zero byte, without the line break and blanks that end them.
std::string firstText(std::string text) {
  // Without a zero byte, find gives npos and the whole text is kept.
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) {
    text.pop_back();
  }
  return text;
}

// An os-release value: shell-style, optionally quoted, with backslash escapes inside quotes.
std::string unquoted(const std::string& value) {
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'')) return value;
  const char quote = value.front();
  std::string text;
  // The value "Foo \"X\"" gives Foo "X". Text after the closing quote is dropped, and a missing
  // closing quote ends at the end of the value.
  for (std::size_t i = 1; i < value.size() && value[i] != quote; ++i) {
    // Inside single quotes a backslash is an ordinary character. One at the very end is kept, as
    // nothing follows it.
    if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

std::optional<std::string> prettyName(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  while (in && std::getline(in, line)) {
    constexpr std::string_view key = "PRETTY_NAME=";
    // The first matching line decides. Trimming before unquoting keeps blanks that stand inside
    // the quotes.
    if (line.starts_with(key)) return unquoted(firstText(line.substr(key.size())));
  }
  return std::nullopt;
}

}  // namespace

std::string MachineFacts::readModel(const fs::path& root) {
  for (const fs::path& file :
       {root / "sys/devices/virtual/dmi/id/product_name", root / "proc/device-tree/model"}) {
    if (auto text = readWholeFile(file)) {
      std::string model = firstText(std::move(*text));
      // A file that holds only blanks counts as missing, so the next one gets its turn.
      if (!model.empty()) return model;
    }
  }
  return {};
}

std::string MachineFacts::readSystemVersion(const fs::path& root) {
  for (const fs::path& file : {root / "etc/os-release", root / "usr/lib/os-release"}) {
    if (auto name = prettyName(file); name && !name->empty()) return *name;
  }
  return "Linux";
}

MachineFacts MachineFacts::read(const fs::path& root) {
  // sysconf answers -1 for what it cannot tell, which becomes 0 below. Both factors of the memory
  // size are widened before multiplying: 4194304 pages of 4096 bytes are 16 GiB, too much for 32
  // bits.
  const long processors = ::sysconf(_SC_NPROCESSORS_CONF);
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  return MachineFacts{
      readSystemVersion(root),
      readModel(root),
      processors > 0 ? processors : 0,
      pages > 0 && pageSize > 0
          ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
          : 0,
  };
}

}  // namespace Platform
