#include "SupportKit/AppVersion.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cerrno>

namespace SupportKit {

namespace {

// The text without the white space and line breaks (in the Unicode sense) at both ends.
std::string trimmed(const std::string& text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c;
    U8_NEXT(bytes, next, length, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    start = next;
  }
  int32_t end = length;
  while (end > start) {
    int32_t previous = end;
    UChar32 c;
    U8_PREV(bytes, 0, previous, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = previous;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::optional<std::string> textUnder(const AppVersion::Info& info, const std::string& key) {
  const auto found = info.find(key);
  if (found == info.end() || !found->second.is_string()) return std::nullopt;
  std::string text = trimmed(found->second.get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

AppVersion::AppVersion(const Info& info, const std::string& processName)
    : name(textUnder(info, "CFBundleName").value_or(processName)),
      version(textUnder(info, "CFBundleShortVersionString")),
      build(textUnder(info, "CFBundleVersion")) {}

const AppVersion& AppVersion::running() {
  static const AppVersion version(buildInfo(), program_invocation_short_name);
  return version;
}

std::string AppVersion::number() const {
  if (!version) return "development";
  if (!build) return *version;
  return *version + " (" + *build + ")";
}

std::string AppVersion::line() const { return name + " " + number(); }

}  // namespace SupportKit
