/*
 * Builds the store's folder and file names, and parses listed names back into numbers, versions
 * and ids. The number parsers cut away the fixed parts of a name and leave the digits to decimal,
 * so they share its rules on signs, blanks and overflow.
 */
#include "SetupStore/SetupNames.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

namespace SetupStore::SetupNames {

namespace {

constexpr std::string_view jsonExtension = ".json";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// "Hall A.1" becomes "+hall%20+a%2E1". A "+" or "%" in the name is itself escaped, as "%2B" or
// "%25", which is what keeps different names apart.
std::string encode(std::string_view name) {
  if (name.empty()) return "+";
  std::string folder;
  for (const char c : name) {
    if ((c >= 'a' && c <= 'z') || isDigit(c) || c == '-' || c == '_') {
      folder += c;
    } else if (c >= 'A' && c <= 'Z') {
      folder += '+';
      folder += static_cast<char>(c - 'A' + 'a');
    } else {
      // Room for "%", two digits and the closing zero. Without the cast, a byte above 127 could
      // widen to a negative int and print as eight digits.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      folder += escaped;
    }
  }
  return folder;
}

std::string kindVersion(std::string_view kind, std::int64_t version) {
  return std::string(kind) + ".v" + std::to_string(version);
}

std::string kindFileName(std::string_view kind, std::int64_t version) {
  return kindVersion(kind, version) + std::string(jsonExtension);
}

std::string numberedName(std::string_view prefix, std::int64_t number) {
  char digits[32];
  // Six is a minimum width: 12 gives "000012", but 1234567 keeps its seven digits, so names do not
  // sort as their numbers do.
  std::snprintf(digits, sizeof digits, "%06" PRId64, number);
  return std::string(prefix) + digits + std::string(jsonExtension);
}

std::optional<std::int64_t> decimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    const int digit = c - '0';
    // Tested before the multiplication, since signed overflow is undefined. After
    // 922337203685477580, a 7 still fits (9223372036854775807) and an 8 is refused.
    if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::int64_t> fileNumber(std::string_view name) {
  if (!endsWith(name, jsonExtension)) return std::nullopt;
  // Dots left at the end are dropped, so "000012..json" still gives 12.
  std::string_view rest = name.substr(0, name.size() - jsonExtension.size());
  while (!rest.empty() && rest.back() == '.') rest.remove_suffix(1);
  const std::size_t dot = rest.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? rest : rest.substr(dot + 1);
  return decimal(last);
}

std::optional<std::int64_t> kindFileVersion(std::string_view name, std::string_view kind) {
  const std::string start = std::string(kind) + ".v";
  // The length test guarantees that the subtraction below does not wrap. For the kind "scenes",
  // "scenes.v12.json" gives 12, and "scenes.v.json" leaves no digits and gives nothing.
  if (name.size() < start.size() + jsonExtension.size() || name.substr(0, start.size()) != start ||
      !endsWith(name, jsonExtension)) {
    return std::nullopt;
  }
  return decimal(name.substr(start.size(), name.size() - start.size() - jsonExtension.size()));
}

std::optional<std::string> snapshotIdOfFile(std::string_view name) {
  if (!endsWith(name, jsonExtension)) return std::nullopt;
  return std::string(name.substr(0, name.size() - jsonExtension.size()));
}

std::optional<std::int64_t> snapshotSequence(std::string_view id) {
  return decimal(id.substr(0, id.find('-')));
}

bool isSnapshotId(std::string_view id) {
  const std::size_t hyphen = id.find('-');
  // In "00000012-0A1B2C3D" the hyphen is at index 8 and the size is 17: the hyphen itself and
  // eight digits follow the sequence number.
  if (hyphen == std::string_view::npos || hyphen < 8 || id.size() != hyphen + 9) return false;
  for (const char c : id.substr(0, hyphen)) {
    if (!isDigit(c)) return false;
  }
  for (const char c : id.substr(hyphen + 1)) {
    if (!isUpperHex(c)) return false;
  }
  return true;
}

std::string snapshotId(std::int64_t sequence, std::string_view uuidText) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%08" PRId64 "-", sequence);
  // The characters are copied as given, so the UUID text must be in capitals for isSnapshotId to
  // accept the result.
  return digits + std::string(uuidText.substr(0, 8));
}

}  // namespace SetupStore::SetupNames
